#!/usr/bin/env bash
# Export: the render worker on a gradient-only project, a device with a recording and every shipped sample — frames/s, the encode floor of the same pictures, first-frame time and peak memory over all processes — at the export concurrency and at one page (needs the built render page; BENCH_BASE adds another checkout's worker).
set -euo pipefail
cd "$(dirname "$0")/.."
npx vitest run --config bench/export/vitest.config.ts
