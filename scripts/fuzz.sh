#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60) over its corpus.
#   scripts/fuzz.sh [SECONDS]
# New inputs go to a scratch folder; tests/fuzz/corpus/<target>/ holds the seeds and every input that
# once crashed a target (copy the crash file there once it is fixed), so each run replays them all.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${FUZZ_BUILD:-build-fuzz}
jobs=${JOBS:-$(nproc)}
targets=(json_args byte_ranges path_scope multipart invoke_args)

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLORAND_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  echo "fuzz: $target for ${seconds}s"
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crash-$target-" "$scratch" "tests/fuzz/corpus/$target" 2>"$build/fuzz-$target.log" ||
    { tail -n 40 "$build/fuzz-$target.log"; echo "fuzz: $target failed; the input is in $build/crash-$target-*"; exit 1; }
  grep -E "stat::number_of_executed_units" "$build/fuzz-$target.log" || true
  rm -rf "$scratch"
done
