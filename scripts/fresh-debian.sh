#!/usr/bin/env bash
# Proves the set-up from nothing: builds a minimal Debian 12 root with debootstrap, clones this repository's
# HEAD into it and runs `make run` and then `make test` there, printing how long each took. Slow (it installs
# every package and builds everything from scratch); not part of `make test`. Needs root.
#   scripts/fresh-debian.sh [ROOT_DIR]    (default: a new folder under /var/tmp, removed at the end)
# `make run` needs a display: an Xvfb of this machine's is shared with the root, and the run counts as
# done once the app's window is shown on it. Make arguments (e.g. JOBS=4) come from FRESH_MAKE_ARGS.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "fresh-debian: run as root" >&2; exit 1; }
for tool in debootstrap Xvfb xdotool; do
  command -v "$tool" >/dev/null || { DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap xvfb xdotool >/dev/null; break; }
done

root=${1:-$(mktemp -d /var/tmp/vellorand-fresh.XXXXXX)}
keep=${1:+yes}
make_args=${FRESH_MAKE_ARGS:-}
mounts=()
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -- -"$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
  # /tmp is this machine's own: never remove the root while anything is still mounted in it.
  if grep -q " $root/" /proc/self/mounts; then echo "fresh-debian: $root still has mounts; left in place" >&2
  elif [ -z "$keep" ]; then rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT

elapsed() { local s=$(($(date +%s) - $1)); printf '%dm%02ds' $((s / 60)) $((s % 60)); }

start=$(date +%s)
echo "fresh-debian: debootstrap bookworm (minbase, plus make to run the two commands) into $root"
debootstrap --variant=minbase --include=make bookworm "$root" http://deb.debian.org/debian >"$root.debootstrap.log" 2>&1 \
  || { tail -20 "$root.debootstrap.log"; exit 1; }
rm -f "$root.debootstrap.log"
cat >"$root/etc/apt/sources.list" <<'LIST'
deb http://deb.debian.org/debian bookworm main
deb http://deb.debian.org/debian bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
LIST
cp /etc/resolv.conf "$root/etc/resolv.conf"
# This machine's own certificate authorities (a TLS-inspecting proxy, say): the root's ca-certificates
# takes them in when the set-up installs it, and Node is pointed at the resulting bundle.
mkdir -p "$root/usr/local/share/ca-certificates"
cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/" 2>/dev/null || true
echo "fresh-debian: root ready in $(elapsed "$start")"

# /tmp is shared so that Xvfb displays picked inside (xvfb-run -a) see the lock files of this machine's.
for m in proc sys dev dev/pts tmp; do
  mkdir -p "$root/$m"
  case $m in
    proc) mount -t proc proc "$root/proc" ;;
    *) mount --rbind "/$m" "$root/$m" && mount --make-rslave "$root/$m" ;;
  esac
  mounts+=("$root/$m")
done
mkdir -p "$root/dev/shm"

git clone --quiet --no-hardlinks "$repo" "$root/root/vellorand"
git -C "$root/root/vellorand" checkout --quiet "$(git -C "$repo" rev-parse HEAD)"
inside() { chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"; }

# make run: until the app's window is on the shared display.
display=""
for n in $(seq 200 260); do [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }; done
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
run_log="$root/root/make-run.log"
start=$(date +%s)
setsid chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb DISPLAY="$display" NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  sh -c "cd /root/vellorand && exec make run $make_args" >"$run_log" 2>&1 &
app_pid=$!
until DISPLAY=$display xdotool search --onlyvisible --name '^Vellorand$' >/dev/null 2>&1; do
  kill -0 "$app_pid" 2>/dev/null || { tail -30 "$run_log"; echo "fresh-debian: make run FAILED after $(elapsed "$start")"; exit 1; }
  sleep 1
done
run_time=$(elapsed "$start")
echo "fresh-debian: make run showed the app window after $run_time"
kill -- -"$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=""

start=$(date +%s)
test_log="$root/root/make-test.log"
if inside sh -c "cd /root/vellorand && make test $make_args" >"$test_log" 2>&1; then result=passed; else result=FAILED; fi
tail -40 "$test_log"
echo "fresh-debian: make run (to the window) $run_time; make test $result in $(elapsed "$start")"
[ "$result" = passed ]
