#!/usr/bin/env bash
# Export: render worker throughput against a naive one-page renderer, with peak memory (needs the built render page).
set -euo pipefail
cd "$(dirname "$0")/.."
npx vitest run --config bench/export/vitest.config.ts
