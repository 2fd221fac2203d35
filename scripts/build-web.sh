#!/usr/bin/env bash
# Builds the web application (dist/web, dist/render-bundle) unless its inputs are as they were at the last
# build: the names, sizes and modification times of its sources, public files, configuration and lock file.
set -euo pipefail
cd "$(dirname "$0")/.."

stamp=dist/.web-inputs
inputs=$( { find web public scripts/prerender.mjs vite.config.ts vite.render.config.ts tsconfig.json \
              package.json package-lock.json -type f -printf '%p\t%s\t%T@\n' | LC_ALL=C sort
            node --version; } | sha256sum | cut -d' ' -f1)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$inputs" ] && [ -f dist/web/index.html ] && [ -d dist/render-bundle ]; then
  echo "web: up to date"
  exit 0
fi
rm -f "$stamp"
npm run --silent build:web
echo "$inputs" > "$stamp"
