#!/usr/bin/env bash
# Automatic camera: generation time on a 10-minute 60 fps cursor track with 2,000 clicks, next to reading the track file.
set -euo pipefail
cd "$(dirname "$0")/.."
npx vitest run --config bench/camera/vitest.config.ts
