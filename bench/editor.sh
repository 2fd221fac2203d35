#!/usr/bin/env bash
# Editor preview: time to the first painted frame against the render page, and seek latency against the bare player.
set -euo pipefail
cd "$(dirname "$0")/.."
npx vitest run --config bench/editor/vitest.config.ts
