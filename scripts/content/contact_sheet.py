"""Lays out every background thumbnail in library order on one sheet, labelled with its preset id.

    contact_sheet.py [--src public/backgrounds] [--out contact-sheet.jpg] [--category NAME]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageDraw, ImageFont  # noqa: E402

from bgcatalogue import build_catalogue  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", default=os.path.join(ROOT, "public", "backgrounds"))
    ap.add_argument("--out", default="contact-sheet.jpg")
    ap.add_argument("--category", default=None)
    ap.add_argument("--tile", type=int, default=200)
    ap.add_argument("--columns", type=int, default=12)
    a = ap.parse_args()
    photos = [p for p in build_catalogue() if a.category in (None, p.category)]
    t, cols = a.tile, a.columns
    label = 16
    rows = (len(photos) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * t, rows * (t + label)), (18, 18, 20))
    draw = ImageDraw.Draw(sheet)
    try:
        font = ImageFont.truetype("DejaVuSans.ttf", 11)
    except OSError:
        font = ImageFont.load_default()
    index = {}
    for n, p in enumerate(photos):
        i = index.get(p.category, 0)
        index[p.category] = i + 1
        x, y = (n % cols) * t, (n // cols) * (t + label)
        path = os.path.join(a.src, p.category, "_thumbs", p.file)
        if os.path.exists(path):
            sheet.paste(Image.open(path).convert("RGB").resize((t - 4, t - 4)), (x + 2, y + 2))
        draw.text((x + 3, y + t), f"{p.category}-{i} {p.title}", fill=(200, 200, 205), font=font)
    sheet.save(a.out, quality=88)
    print(a.out)


if __name__ == "__main__":
    main()
