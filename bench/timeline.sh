#!/usr/bin/env bash
# Timeline: main-thread time per pointer move while dragging a clip in a 200-layer project, and dropped frames.
# To compare builds at the same load: BENCH_WEB_DIRS="before=/a/dist/web,after=/b/dist/web" bench/timeline.sh
# Where a drag's frames go (style, paint, layerize… from a browser trace): bench/timeline.sh bench/timeline/trace.run.ts
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then set -- bench/timeline/drag.run.ts; fi
npx vitest run --config bench/timeline/vitest.config.ts "$@"
