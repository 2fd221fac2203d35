#!/usr/bin/env bash
# Composition: player frames painted and dropped at 1080 × 1920, render page time per frame (needs the built render page);
# painted frames while playing each shipped sample in the editor, the bare player and a one-box control.
set -euo pipefail
cd "$(dirname "$0")/.."
npx vitest run --config bench/motion/vitest.config.ts "$@"
