#!/usr/bin/env bash
# Host benchmarks:
#  1. resident memory of the idle test host with the full embedded table against the same host built
#     with an empty table (the table is mapped read-only data, so it should not be resident: ratio ≈ 1);
#  2. throughput of the asset protocol streaming a 1 GB file, with the host's peak memory.
# Needs `make build` first. Prints figures; asserts nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
full=$build/src/host/vellorand-devhost
[ -x "$full" ] || { echo "build the project first (make build)"; exit 1; }

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# The same host with an empty table, built aside.
mkdir -p "$work/empty-web"
cmake -S . -B build-bench-empty -DVELLORAND_WEB_DIST="$work/empty-web" >/dev/null
cmake --build build-bench-empty -j "$(nproc)" --target vellorand-devhost >/dev/null
empty=build-bench-empty/src/host/vellorand-devhost

start_host() {  # binary data-dir → sets host_pid and host_url
  "$1" --port 0 --data-dir "$2" > "$work/out" 2>/dev/null &
  host_pid=$!
  for _ in $(seq 100); do
    host_url=$(head -1 "$work/out" 2>/dev/null | awk '/^listening on/ {print $3}')
    [ -n "$host_url" ] && return 0
    sleep 0.05
  done
  echo "host did not start"; exit 1
}
kib() { awk -v k="$2" '$1 == k":" {print $2}' "/proc/$1/status"; }

idle_rss() {  # binary → resident KiB after start-up and one page load
  start_host "$1" "$(mktemp -d -p "$work")"
  curl -s -o /dev/null "$host_url/projects"
  sleep 1
  kib "$host_pid" VmRSS
  kill "$host_pid"; wait "$host_pid" 2>/dev/null || true
}

table_bytes=$(stat -c %s "$build/src/lib/web_assets.pack")
rss_full=$(idle_rss "$full")
rss_empty=$(idle_rss "$empty")
echo "embedded table: $((table_bytes / 1024 / 1024)) MiB"
echo "idle resident memory: full table ${rss_full} KiB, empty table ${rss_empty} KiB"
awk -v a="$rss_full" -v b="$rss_empty" 'BEGIN { printf "ratio full/empty: %.3f\n", a / b }'

# Asset protocol: stream a 1 GB file under the data folder.
data="$work/stream"
mkdir -p "$data/projects/bench/assets"
big="$data/projects/bench/assets/big.bin"
head -c 1073741824 /dev/zero > "$big"
start_host "$full" "$data"
encoded=$(node -e 'process.stdout.write(encodeURIComponent(process.argv[1]))' "$big")
# The file is memory-mapped, so its pages count as (reclaimable) file-backed residency; the host's
# own memory is the anonymous part, sampled while the transfer runs.
t0=$(date +%s.%N)
curl -s -o /dev/null -w '%{size_download}' "$host_url/asset/$encoded" > "$work/bytes" &
curl_pid=$!
peak_anon=0
while kill -0 "$curl_pid" 2>/dev/null; do
  anon=$(kib "$host_pid" RssAnon || echo 0)
  [ "${anon:-0}" -gt "$peak_anon" ] && peak_anon=$anon
  sleep 0.05
done
t1=$(date +%s.%N)
bytes=$(cat "$work/bytes")
anon_after=$(kib "$host_pid" RssAnon)
kill "$host_pid"; wait "$host_pid" 2>/dev/null || true
awk -v b="$bytes" -v t0="$t0" -v t1="$t1" -v p="$peak_anon" -v a="$anon_after" 'BEGIN {
  s = t1 - t0
  printf "asset protocol: %d MiB in %.2f s = %.0f MiB/s\n", b / 1048576, s, b / 1048576 / s
  printf "host anonymous memory while streaming: peak %d KiB, after %d KiB\n", p, a }'
