#!/usr/bin/env bash
# Export: render worker throughput at one page and at the export concurrency, and the encode floor, with peak memory (needs the built render page).
set -euo pipefail
cd "$(dirname "$0")/.."
npx vitest run --config bench/export/vitest.config.ts
