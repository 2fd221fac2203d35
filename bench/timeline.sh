#!/usr/bin/env bash
# Timeline: main-thread time per pointer move while dragging a clip in a 200-layer project, and dropped frames.
# To compare builds at the same load: BENCH_WEB_DIRS="before=/a/dist/web,after=/b/dist/web" bench/timeline.sh
set -euo pipefail
cd "$(dirname "$0")/.."
npx vitest run --config bench/timeline/vitest.config.ts
