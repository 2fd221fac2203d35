#!/usr/bin/env bash
# Timeline: main-thread time per pointer move while dragging a clip in a 200-layer project, and dropped frames.
set -euo pipefail
cd "$(dirname "$0")/.."
npx vitest run --config bench/timeline/vitest.config.ts
