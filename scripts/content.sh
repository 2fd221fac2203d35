#!/usr/bin/env bash
# Generates the built-in background photos and thumbnails into public/backgrounds (git-ignored).
# Cached: a stamp holds a hash of the generator sources and of the numeric libraries they use;
# while it matches and every file is there, nothing is regenerated. The stamp lives outside public/
# so that it never becomes part of the web build.
set -euo pipefail
cd "$(dirname "$0")/.."

py=/usr/bin/python3
out=public/backgrounds
stamp=.cache/content-backgrounds.stamp

hash=$( { cat scripts/content/backgrounds.py scripts/content/bg*.py
          "$py" -c 'import numpy, PIL; print(numpy.__version__, PIL.__version__)'; } | sha256sum | cut -d' ' -f1)
expected=$("$py" -c 'import sys; sys.path.insert(0, "scripts/content"); from bgcatalogue import build_catalogue; print(2 * len(build_catalogue()))')
present=$( (find "$out" -name '*.jpg' 2>/dev/null || true) | wc -l)

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$hash" ] && [ "$present" -eq "$expected" ]; then
  exit 0
fi

echo "content: generating background photos (a few minutes)"
rm -rf "$out" "$stamp"
mkdir -p "$out" "$(dirname "$stamp")"
"$py" scripts/content/backgrounds.py photos --out "$out"
echo "$hash" > "$stamp"
