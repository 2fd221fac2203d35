#!/usr/bin/env bash
# Times a full generation of the background photo library on two cores and prints the totals.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
start=$(date +%s.%N)
taskset -c 0,1 /usr/bin/python3 scripts/content/backgrounds.py photos --out "$out" --jobs 2 >/dev/null
end=$(date +%s.%N)
photos=$(find "$out" -name '*.jpg' -not -path '*/_thumbs/*' | wc -l)
photo_bytes=$(find "$out" -name '*.jpg' -not -path '*/_thumbs/*' -printf '%s\n' | awk '{s+=$1} END {print s}')
thumb_bytes=$(find "$out" -path '*/_thumbs/*' -name '*.jpg' -printf '%s\n' | awk '{s+=$1} END {print s}')
printf 'content: %d photos generated on 2 cores in %.1f s (limit 300 s); photos %d bytes, thumbnails %d bytes\n' \
  "$photos" "$(awk -v a="$start" -v b="$end" 'BEGIN {print b - a}')" "$photo_bytes" "$thumb_bytes"
