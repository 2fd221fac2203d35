#!/usr/bin/env bash
# Projects page with 200 stored projects: time until every card is painted next to listProjects alone, on a
# first and a second visit, and memory, in Chromium against the test host and in the desktop app (WebKitGTK),
# with the desktop app's start-up.
# BASELINE_DEVHOST=<another build's vellorand-devhost> measures that build first, in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -n "${BASELINE_DEVHOST:-}" ]]; then
  VELLORAND_DEVHOST="$BASELINE_DEVHOST" npx vitest run --config bench/projects/vitest.config.ts bench/projects/library.run.ts
fi
npx vitest run --config bench/projects/vitest.config.ts bench/projects/library.run.ts
# the desktop app in its own engine: start-up, both visits and the web process's memory
xvfb-run -a -s "-screen 0 1920x1080x24" npx vitest run --config bench/projects/webkit.vitest.config.ts
