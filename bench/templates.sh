#!/usr/bin/env bash
# Library cards: time until 71 block stills are painted and the page's memory, next to an empty page.
set -euo pipefail
cd "$(dirname "$0")/.."
npx vitest run --config bench/templates/vitest.config.ts bench/templates/cards.run.ts
