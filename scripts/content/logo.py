"""Draws the application logo (public/images/logo.png, 1024 x 1024 RGBA) and the application icons
(icons/<size>x<size>.png): a rounded tile with a violet-to-blue sweep, a framed screen with a play
mark, a cursor arrow and a recording dot."""
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def draw(size=1024, ss=2):
    S = size * ss
    u = S / 1024.0  # drawing units: a 1024 grid

    def box(x0, y0, x1, y1):
        return [x0 * u, y0 * u, x1 * u, y1 * u]

    # tile: diagonal gradient with a soft highlight, dithered
    y, x = np.mgrid[0:S, 0:S].astype(np.float32) / S
    t = np.clip(x * 0.55 + y * 0.45, 0, 1)[..., None]
    a = np.array([124, 58, 237], np.float32)
    b = np.array([37, 99, 235], np.float32)
    grad = a + (b - a) * t
    hi = np.exp(-((x - 0.25) ** 2 + (y - 0.15) ** 2) / 0.12)[..., None]
    grad = grad + (255 - grad) * hi * 0.28
    grad += np.random.default_rng(1).random(grad.shape, dtype=np.float32) - 0.5
    tile_rgb = Image.fromarray(np.clip(grad, 0, 255).astype(np.uint8), "RGB")

    mask = Image.new("L", (S, S), 0)
    ImageDraw.Draw(mask).rounded_rectangle(box(64, 64, 960, 960), radius=220 * u, fill=255)
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    # drop shadow under the tile
    shadow = Image.new("L", (S, S), 0)
    ImageDraw.Draw(shadow).rounded_rectangle(box(72, 92, 952, 972), radius=220 * u, fill=110)
    shadow = shadow.filter(ImageFilter.GaussianBlur(18 * u))
    img.paste((10, 8, 30, 255), (0, 0), shadow)
    img.paste(tile_rgb, (0, 0), mask)

    d = ImageDraw.Draw(img)
    # the screen
    d.rounded_rectangle(box(200, 250, 824, 676), radius=48 * u, fill=(255, 255, 255, 255))
    d.rounded_rectangle(box(232, 282, 792, 644), radius=26 * u, fill=(30, 27, 75, 255))
    d.rounded_rectangle(box(430, 676, 594, 730), radius=10 * u, fill=(255, 255, 255, 230))
    d.rounded_rectangle(box(360, 724, 664, 764), radius=20 * u, fill=(255, 255, 255, 255))
    # play mark
    d.polygon([(452 * u, 370 * u), (452 * u, 556 * u), (604 * u, 463 * u)], fill=(167, 139, 250, 255))
    # recording dot
    d.ellipse(box(724, 178, 852, 306), fill=(255, 255, 255, 255))
    d.ellipse(box(744, 198, 832, 286), fill=(244, 63, 94, 255))
    # cursor arrow over the lower right of the screen
    arrow = [(610, 520), (610, 760), (668, 706), (708, 796), (748, 778), (708, 690), (786, 690)]
    pts = [(px * u, py * u) for px, py in arrow]
    d.polygon(pts, fill=(17, 17, 27, 255))
    inner = [(px * u, py * u) for px, py in [(626, 560), (626, 722), (672, 680), (712, 768), (728, 761), (688, 674), (748, 674)]]
    d.polygon(inner, fill=(255, 255, 255, 255))
    return img.resize((size, size), Image.LANCZOS)


def main():
    images = os.path.join(ROOT, "public", "images")
    icons = os.path.join(ROOT, "icons")
    os.makedirs(images, exist_ok=True)
    os.makedirs(icons, exist_ok=True)
    big = draw(1024)
    big.save(os.path.join(images, "logo.png"), optimize=True)
    for s in ICON_SIZES:
        (big if s == 1024 else draw(s, ss=max(2, 2048 // s) if s < 256 else 2)).save(os.path.join(icons, f"{s}x{s}.png"), optimize=True)
    print("wrote", os.path.join(images, "logo.png"), "and", len(ICON_SIZES), "icons")


if __name__ == "__main__":
    main()
