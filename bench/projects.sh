#!/usr/bin/env bash
# Projects page with 200 stored projects: time until every card is painted next to listProjects alone, and memory.
set -euo pipefail
cd "$(dirname "$0")/.."
npx vitest run --config bench/projects/vitest.config.ts bench/projects/library.run.ts
