#!/usr/bin/env bash
# Composition: player frame rate and dropped frames, render page time per frame (needs the built render page).
set -euo pipefail
cd "$(dirname "$0")/.."
npx vitest run --config bench/motion/vitest.config.ts
