#!/usr/bin/env bash
# Recording throughput per encoder preset at 30 and 60 fps on a 1920x1080 screen.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
cmake --build "$BUILD" --target screen_record_bench >/dev/null
"$BUILD/tests/native/screen_record/screen_record_bench" "${BENCH_SECONDS:-20}"
