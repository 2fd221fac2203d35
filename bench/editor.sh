#!/usr/bin/env bash
# Editor preview: time to the first painted frame against the render page, and seek latency against the bare player.
# Background picker: photo requests at open, and main-thread work while scrolling its 149 cards (windowed grid next to a plain one).
set -euo pipefail
cd "$(dirname "$0")/.."
npx vitest run --config bench/editor/vitest.config.ts
