#!/usr/bin/env bash
# Generates the built-in background photos and thumbnails into public/backgrounds (git-ignored), and
# the card-size copies the library cards draw (public/backgrounds/<category>/_cards).
# Cached: a stamp holds a hash of the generator sources and of the numeric libraries they use;
# while it matches and every file is there, nothing is regenerated. The stamps live outside public/
# so that they never become part of the web build.
set -euo pipefail
cd "$(dirname "$0")/.."

py=/usr/bin/python3
out=public/backgrounds
stamp=.cache/content-backgrounds.stamp

# One interpreter for the library versions and the catalogue's size: each start imports numpy.
read -r versions expected < <("$py" -c 'import sys, numpy, PIL; sys.path.insert(0, "scripts/content")
from bgcatalogue import build_catalogue; print(f"{numpy.__version__}/{PIL.__version__}", 2 * len(build_catalogue()))')
hash=$( { cat scripts/content/backgrounds.py scripts/content/bg*.py; echo "$versions" | tr / ' '; } | sha256sum | cut -d' ' -f1)
present=$( (find "$out" -name '*.jpg' -not -path '*/_cards/*' 2>/dev/null || true) | wc -l)

if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$hash" ] || [ "$present" -ne "$expected" ]; then
  echo "content: generating background photos (a few minutes)"
  rm -rf "$out" "$stamp"
  mkdir -p "$out" "$(dirname "$stamp")"
  "$py" scripts/content/backgrounds.py photos --out "$out"
  echo "$hash" > "$stamp"
fi

# Card-size copies: a library card shows a whole composition a few hundred pixels wide, and decoding
# a full-size photo (up to 4800 pixels across) for it holds the page for a second or more. The copy is
# the photo scaled to at most CARD_EDGE pixels on its long edge, far more than a card ever shows.
card_script=$(cat <<'PY'
import os, sys
from PIL import Image
CARD_EDGE = 1024
out = sys.argv[1]
for category in sorted(os.listdir(out)):
    folder = os.path.join(out, category)
    if not os.path.isdir(folder):
        continue
    cards = os.path.join(folder, "_cards")
    os.makedirs(cards, exist_ok=True)
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".jpg"):
            continue
        with Image.open(os.path.join(folder, name)) as img:
            scale = min(1.0, CARD_EDGE / max(img.size))
            size = (max(1, round(img.width * scale)), max(1, round(img.height * scale)))
            card = img.convert("RGB").resize(size, Image.LANCZOS, reducing_gap=3.0)
        tmp = os.path.join(cards, name + ".tmp")
        card.save(tmp, "JPEG", quality=86, progressive=True, optimize=True)
        os.replace(tmp, os.path.join(cards, name))
PY
)
card_stamp=.cache/content-background-cards.stamp
card_hash=$( { echo "$hash"; echo "$card_script"; } | sha256sum | cut -d' ' -f1)
photos=$(( expected / 2 ))
cards=$( (find "$out" -path '*/_cards/*.jpg' 2>/dev/null || true) | wc -l)
if [ ! -f "$card_stamp" ] || [ "$(cat "$card_stamp")" != "$card_hash" ] || [ "$cards" -ne "$photos" ]; then
  echo "content: card-size copies of the background photos"
  rm -f "$card_stamp"
  find "$out" -type d -name _cards -prune -exec rm -rf {} +
  "$py" -c "$card_script" "$out"
  echo "$card_hash" > "$card_stamp"
fi
