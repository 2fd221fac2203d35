#!/usr/bin/env bash
# updateLayer latency and undo-history memory on a 500-layer project.
set -euo pipefail
cd "$(dirname "$0")/.."
NODE_OPTIONS="${NODE_OPTIONS:-} --expose-gc" npx vitest bench --run --pool=forks bench/store-history.bench.ts
