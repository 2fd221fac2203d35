#!/usr/bin/env bash
# Composition: player frames painted and dropped at 1080 × 1920, render page time per frame (needs the built render page).
set -euo pipefail
cd "$(dirname "$0")/.."
npx vitest run --config bench/motion/vitest.config.ts
