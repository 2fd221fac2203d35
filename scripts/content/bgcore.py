"""Numeric building blocks for the procedural background photos.

Everything works on float32 arrays in [0, 1]. Smooth fields are computed at a
reduced working size and enlarged in float (so no 8-bit steps are introduced),
fine detail is added at full size, and the final quantisation is dithered.
"""
import numpy as np
from PIL import Image


def hex_rgb(h):
    h = h.lstrip("#")
    return np.array([int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)], dtype=np.float32)


def coords(w, h):
    """Pixel-centre coordinates: y in [0, 1] top to bottom, x in [0, w/h]."""
    s = 1.0 / h
    x = (np.arange(w, dtype=np.float32) + 0.5) * s
    y = (np.arange(h, dtype=np.float32) + 0.5) * s
    return np.broadcast_to(x[None, :], (h, w)), np.broadcast_to(y[:, None], (h, w))


def smoothstep(e0, e1, t):
    t = np.clip((t - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def ramp(t, colors, stops=None):
    """Maps t in [0, 1] through a list of colours (piecewise linear per channel)."""
    cols = np.stack([hex_rgb(c) if isinstance(c, str) else np.asarray(c, np.float32) for c in colors])
    if stops is None:
        stops = np.linspace(0.0, 1.0, len(cols), dtype=np.float32)
    t = np.clip(t, 0.0, 1.0)
    out = np.empty(t.shape + (3,), np.float32)
    for c in range(3):
        out[..., c] = np.interp(t, stops, cols[:, c])
    return out


def resize_field(a, w, h, resample=Image.BICUBIC):
    return np.asarray(Image.fromarray(np.ascontiguousarray(a, dtype=np.float32), "F").resize((w, h), resample))


def resize_rgb(img, w, h, resample=Image.BICUBIC):
    if img.shape[1] == w and img.shape[0] == h:
        return img
    return np.stack([resize_field(img[..., c], w, h, resample) for c in range(3)], axis=-1)


def value_noise(rng, w, h, cells):
    """Smooth noise with about `cells` features across the height, values roughly in [-1, 1]."""
    gh = max(1, int(round(cells))) + 3
    gw = max(1, int(round(cells * w / h))) + 3
    grid = rng.random((gh, gw), dtype=np.float32) * 2.0 - 1.0
    # enlarge with one grid cell of margin on every side, then cut the margin away (bicubic clamps at borders)
    px, py = w / (gw - 3), h / (gh - 3)
    big = resize_field(grid, int(round(w + 3 * px)), int(round(h + 3 * py)))
    x0, y0 = int(round(1.5 * px)), int(round(1.5 * py))
    return np.ascontiguousarray(big[y0:y0 + h, x0:x0 + w])


def noise1d(rng, n, cells):
    """A smooth 1-D noise line of n samples with about `cells` features, values roughly in [-1, 1]."""
    grid = rng.random((1, int(round(cells)) + 3), dtype=np.float32) * 2.0 - 1.0
    p = n / (grid.shape[1] - 3)
    big = resize_field(np.repeat(grid, 4, axis=0), int(round(n + 3 * p)), 4)
    x0 = int(round(1.5 * p))
    return np.ascontiguousarray(big[1, x0:x0 + n])


def fbm(rng, w, h, cells, octaves=5, gain=0.5, lac=2.0):
    total = np.zeros((h, w), np.float32)
    amp, norm, c = 1.0, 0.0, cells
    for _ in range(octaves):
        total += amp * value_noise(rng, w, h, c)
        norm += amp
        amp *= gain
        c *= lac
    return total / norm


class SineField:
    """A sum of random plane waves: smooth, cheap and defined everywhere, good for domain warping."""

    def __init__(self, rng, n=6, fmin=1.0, fmax=4.0):
        ang = rng.uniform(0, 2 * np.pi, n)
        freq = rng.uniform(fmin, fmax, n) * 2 * np.pi
        self.kx = (np.cos(ang) * freq).astype(np.float32)
        self.ky = (np.sin(ang) * freq).astype(np.float32)
        self.ph = rng.uniform(0, 2 * np.pi, n).astype(np.float32)
        amp = 1.0 / (freq / (2 * np.pi))
        self.amp = (amp / amp.sum()).astype(np.float32)

    def __call__(self, x, y):
        out = np.zeros(np.broadcast(x, y).shape, np.float32)
        for kx, ky, ph, a in zip(self.kx, self.ky, self.ph, self.amp):
            out += a * np.sin(kx * x + ky * y + ph)
        return out


def gauss(x, y, cx, cy, r):
    return np.exp(-((x - cx) ** 2 + (y - cy) ** 2) / (r * r))


def blend_screen(a, b):
    return 1.0 - (1.0 - a) * (1.0 - b)


def mix(a, b, t):
    if np.ndim(t) == np.ndim(a) - 1:
        t = t[..., None]
    return a + (b - a) * t


def vignette(img, strength=0.35, power=2.2):
    h, w = img.shape[:2]
    x, y = coords(w, h)
    cx = w / h / 2
    d = np.sqrt(((x - cx) / cx) ** 2 + ((y - 0.5) / 0.5) ** 2) / np.sqrt(2)
    return img * (1.0 - strength * d[..., None] ** power)


def luminance(img):
    return img[..., 0] * 0.2126 + img[..., 1] * 0.7152 + img[..., 2] * 0.0722


_DITHER = None


def finish(img, rng, grain=0.0):
    """Adds film grain and triangular dither, then quantises to 8-bit RGB (in strips, to keep memory low)."""
    global _DITHER
    if _DITHER is None:
        r = np.random.default_rng(7)
        _DITHER = (r.random((512, 512, 3), dtype=np.float32) + r.random((512, 512, 3), dtype=np.float32) - 1.0)
    h, w = img.shape[:2]
    oy, ox = (int(v) for v in rng.integers(0, 512, 2))
    reps = w // 512 + 2
    row_d = np.tile(_DITHER, (1, reps, 1))  # 512 rows, wider than the image
    row_g = np.tile(_DITHER[::-1, :, :1] * (grain * 255.0), (1, reps, 1)) if grain > 0 else None
    out = np.empty((h, w, 3), np.uint8)
    for y0 in range(0, h, 256):
        y1 = min(h, y0 + 256)
        rows = (np.arange(y0, y1) + oy) % 512
        s = img[y0:y1] * 255.0
        s += row_d[rows, ox:ox + w]
        if row_g is not None:
            s += row_g[(rows + 101) % 512, ox:ox + w]
        s += 0.5
        np.clip(s, 0, 255, out=s)
        out[y0:y1] = s
    return out
