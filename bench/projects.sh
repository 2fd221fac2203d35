#!/usr/bin/env bash
# Projects page with 200 stored projects: time until every card is painted next to listProjects alone, and memory.
# BASELINE_DEVHOST=<another build's vellorand-devhost> measures that build first, in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -n "${BASELINE_DEVHOST:-}" ]]; then
  VELLORAND_DEVHOST="$BASELINE_DEVHOST" npx vitest run --config bench/projects/vitest.config.ts bench/projects/library.run.ts
fi
npx vitest run --config bench/projects/vitest.config.ts bench/projects/library.run.ts
