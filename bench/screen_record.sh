#!/usr/bin/env bash
# Recording throughput per encoder preset at 30 and 60 fps on a 1920x1080 screen: fresh captures,
# drain time after stop, CPU and load. BENCH_SECONDS sets each run's length, BENCH_PRESETS the presets;
# BENCH_BUILD_LOAD=1 runs the whole set again while a parallel build of the native code loads the machine.
# BENCH_AS_USER=1 takes away the right to real-time scheduling (CAP_SYS_NICE) that root has, so the
# figures are an ordinary user's; each run prints how its capture thread was scheduled.
# BENCH_WAYLAND=0 leaves out the same set on a headless Wayland desktop (1920x1080, a busy window,
# through the desktop portal and PipeWire), run after the X11 one.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
cmake --build "$BUILD" --target screen_record_bench wayland_scribbler screencopy_shm_only >/dev/null
bench="$BUILD/tests/native/screen_record/screen_record_bench"
if [ "${BENCH_AS_USER:-0}" = 1 ]; then
  run() { setpriv --bounding-set=-sys_nice --inh-caps=-sys_nice "$bench" "$@"; }
else
  run() { "$bench" "$@"; }
fi
presets=${BENCH_PRESETS:-ultrafast superfast veryfast}
echo "== idle (apart from whatever else runs on the machine)"
run "${BENCH_SECONDS:-20}" "$presets"
if [ "${BENCH_WAYLAND:-1}" = 1 ]; then
  echo "== Wayland: the same on a headless sway desktop through the desktop portal and PipeWire"
  export VELLORAND_SCREENCOPY_SHIM=$PWD/$BUILD/tests/wayland/libscreencopy_shm_only.so
  WAYLAND_TEST_SIZE=1920x1080 bash tests/wayland/session.sh bash -c '
    GDK_BACKEND=wayland "$1" & scribbler=$!
    trap "kill $scribbler" EXIT
    "$2" "$3" "$4" wayland' _ "$BUILD/tests/native/screen_record/wayland_scribbler" "$bench" "${BENCH_SECONDS:-20}" "$presets"
fi
if [ "${BENCH_BUILD_LOAD:-0}" = 1 ]; then
  echo "== during a parallel build (-j$(nproc)) of the native code in a scratch folder"
  scratch=$(mktemp -d)
  # Its own session, so that stopping it stops every compiler it started.
  setsid bash -c 'cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null && while :; do
    cmake --build "$1" -j"$(nproc)" >/dev/null 2>&1; cmake --build "$1" --target clean >/dev/null; done' _ "$scratch" &
  builder=$!
  trap 'kill -- -"$builder" 2>/dev/null || true; wait "$builder" 2>/dev/null || true; rm -rf "$scratch"' EXIT
  sleep 5
  run "${BENCH_SECONDS:-20}" "$presets"
fi
