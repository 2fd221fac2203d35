"""Procedural picture styles. Each style takes (rng, width, height, palette) and returns a float32
RGB image of exactly width x height in [0, 1]. Smooth styles draw at a working size and enlarge."""
import numpy as np
from PIL import Image, ImageDraw

from bgcore import (SineField, blend_screen, coords, fbm, gauss, hex_rgb, mix, noise1d, ramp, resize_field,
                    resize_rgb, smoothstep, value_noise, vignette)

WORK = 1024  # long side of the working size of smooth styles


def work_size(W, H, long_side=WORK):
    s = long_side / max(W, H)
    return max(8, round(W * s)), max(8, round(H * s))


def pal_rgb(pal):
    return [hex_rgb(c) for c in pal]


def vgrad(h, w, top, bottom, curve=1.0):
    t = (np.arange(h, dtype=np.float32)[:, None] / max(1, h - 1)) ** curve
    return np.broadcast_to(top + (bottom - top) * t[..., None], (h, w, 3)).copy()


# ---------------------------------------------------------------- abstract & gradient


def mesh(rng, W, H, pal, blobs=5, warp=0.08, dark=True):
    w, h = work_size(W, H)
    x, y = coords(w, h)
    aspect = w / h
    f1, f2 = SineField(rng, 5, 0.5, 1.8), SineField(rng, 5, 0.5, 1.8)
    xs, ys = x + warp * f1(x, y), y + warp * f2(x, y)
    cols = pal_rgb(pal)
    base = cols[0] if dark else cols[-1]
    acc = np.zeros((h, w, 3), np.float32) + base * 0.12
    wsum = np.full((h, w), 0.12, np.float32)
    choices = cols[1:] if dark else cols[:-1]
    order = rng.permutation(len(choices))
    for i in range(blobs):
        c = choices[order[i % len(choices)]]
        cx, cy = rng.uniform(0.0, aspect), rng.uniform(0.0, 1.0)
        r = rng.uniform(0.2, 0.42)
        wt = gauss(xs, ys, cx, cy, r) ** 2.0
        acc += wt[..., None] * c
        wsum += wt
    img = acc / wsum[..., None]
    img = vignette(img, 0.25 if dark else 0.08)
    return resize_rgb(img, W, H)


def corners(rng, W, H, pal):
    """Four-corner blend with a gentle swirl: a classic smooth gradient."""
    w, h = work_size(W, H, 640)
    x, y = coords(w, h)
    u, v = x / (w / h), y
    f = SineField(rng, 4, 0.4, 1.2)
    u = np.clip(u + 0.12 * f(x, y), 0, 1)
    v = np.clip(v + 0.12 * f(y + 3, x), 0, 1)
    cols = pal_rgb(pal)
    idx = rng.permutation(len(cols))[:4]
    c00, c10, c01, c11 = (cols[i] for i in idx)
    u, v = smoothstep(0, 1, u)[..., None], smoothstep(0, 1, v)[..., None]
    img = (c00 * (1 - u) + c10 * u) * (1 - v) + (c01 * (1 - u) + c11 * u) * v
    return resize_rgb(img, W, H)


def linear(rng, W, H, pal):
    w, h = work_size(W, H, 640)
    x, y = coords(w, h)
    ang = rng.uniform(0, 2 * np.pi)
    aspect = w / h
    t = (x - aspect / 2) * np.cos(ang) + (y - 0.5) * np.sin(ang)
    t = (t - t.min()) / (t.max() - t.min())
    t = t + 0.05 * SineField(rng, 3, 0.3, 0.9)(x, y)
    n = rng.integers(3, 6)
    cols = pal if rng.random() < 0.5 else pal[::-1]
    img = ramp(smoothstep(0, 1, t), cols[:n] if n < len(cols) else cols)
    img = blend_screen(img, 0.25 * gauss(x, y, rng.uniform(0, aspect), rng.uniform(0, 1), 0.5)[..., None] * hex_rgb(pal[-1]))
    return resize_rgb(img, W, H)


def radial(rng, W, H, pal):
    w, h = work_size(W, H, 640)
    x, y = coords(w, h)
    aspect = w / h
    cx, cy = rng.uniform(0.1, 0.9) * aspect, rng.uniform(0.1, 0.9)
    d = np.sqrt((x - cx) ** 2 + ((y - cy) * rng.uniform(0.8, 1.3)) ** 2)
    d = d / d.max()
    img = ramp(d ** 0.8, pal[::-1])
    return resize_rgb(img, W, H)


def conic(rng, W, H, pal):
    w, h = work_size(W, H, 640)
    x, y = coords(w, h)
    aspect = w / h
    cx, cy = rng.uniform(0.3, 0.7) * aspect, rng.uniform(0.3, 0.7)
    a = (np.arctan2(y - cy, x - cx) / (2 * np.pi) + 0.5 + rng.random()) % 1.0
    t = 0.5 - 0.5 * np.cos(a * 2 * np.pi)  # seamless around the centre
    cols = pal[1:]
    img = ramp(t, cols)
    d = np.sqrt((x - cx) ** 2 + (y - cy) ** 2)
    img = mix(img, hex_rgb(pal[-1]), 0.35 * np.exp(-d / 0.08))
    return resize_rgb(vignette(img, 0.3), W, H)


def haze(rng, W, H, pal):
    """Dark field lit by a few large coloured glows; grainy finish is added by the caller."""
    w, h = work_size(W, H, 800)
    x, y = coords(w, h)
    aspect = w / h
    cols = pal_rgb(pal)
    img = np.zeros((h, w, 3), np.float32) + cols[0] * 0.7
    for i in range(int(rng.integers(2, 4))):
        c = cols[2 + i % (len(cols) - 2)]
        g = gauss(x, y, rng.uniform(0, aspect), rng.uniform(0.1, 1.0), rng.uniform(0.22, 0.45))
        img = blend_screen(img, g[..., None] * c)
    return resize_rgb(img, W, H)


def flow_field(rng, x, y, scale=1.0, warp1=0.6, warp2=0.5):
    f1, f2, f3, f4, f5 = (SineField(rng, 6, 0.6 * scale, 2.2 * scale) for _ in range(5))
    qx, qy = x + warp1 * f1(x, y), y + warp1 * f2(x, y)
    rx, ry = qx + warp2 * f3(qx, qy), qy + warp2 * f4(qx, qy)
    return f5(rx, ry)


def flow(rng, W, H, pal, bands=1.0):
    w, h = work_size(W, H)
    x, y = coords(w, h)
    t = flow_field(rng, x, y)
    t = (t - t.min()) / (t.max() - t.min())
    t = 0.5 - 0.5 * np.cos(t * np.pi * (1 + 2 * bands))
    img = ramp(t, pal)
    return resize_rgb(vignette(img, 0.2), W, H)


def aurora(rng, W, H, pal):
    w, h = work_size(W, H)
    x, y = coords(w, h)
    aspect = w / h
    cols = pal_rgb(pal)
    img = vgrad(h, w, cols[0] * 0.6, cols[1] * 0.7, 1.3)
    for k in range(rng.integers(2, 4)):
        wave = SineField(rng, 4, 0.3, 1.4)
        cy = rng.uniform(0.45, 0.8) + 0.12 * wave(x, x * 0.3)
        dist = y - cy
        up = np.exp(np.minimum(dist, 0) / rng.uniform(0.12, 0.25))
        edge = np.exp(-np.maximum(dist, 0) ** 2 / 0.0008)
        body = np.where(dist < 0, up, edge)
        rays = (0.6 + 0.4 * noise1d(rng, w, rng.uniform(18, 30))[None, :]) * (0.55 + 0.45 * noise1d(rng, w, 4)[None, :])
        inten = body * rays * rng.uniform(0.8, 1.1)
        c_low = cols[3 + rng.integers(0, 2)]
        c_high = cols[2]
        col = mix(np.broadcast_to(c_low, (h, w, 3)), np.broadcast_to(c_high, (h, w, 3)), smoothstep(0, 0.3, -dist))
        img = blend_screen(img, col * inten[..., None])
    return resize_rgb(img, W, H)


def silk(rng, W, H, pal):
    w, h = work_size(W, H)
    x, y = coords(w, h)
    ang = rng.uniform(0, np.pi)
    f = SineField(rng, 5, 0.4, 1.5)
    g = SineField(rng, 4, 0.3, 1.0)
    u = x * np.cos(ang) + y * np.sin(ang)
    phase = u * rng.uniform(5, 9) + 2.5 * f(x, y) + 1.5 * g(x * 1.7, y * 1.7)
    s = 0.5 + 0.5 * np.sin(phase)
    cols = pal_rgb(pal)
    base = ramp(0.15 + 0.55 * s ** 1.5, pal)
    spec = s ** 18
    img = base + 0.55 * spec[..., None] * cols[-1]
    img = img * (0.55 + 0.45 * smoothstep(-0.8, 0.8, g(x, y))[..., None])
    return resize_rgb(vignette(np.clip(img, 0, 1), 0.3), W, H)


def contour(rng, W, H, pal):
    w, h = work_size(W, H, 960)
    x, y = coords(w, h)
    field = fbm(rng, w, h, 2.0, 4, 0.5)
    base = mesh(rng, w, h, pal, blobs=4)
    gy, gx = np.gradient(field)
    grad = np.sqrt(gx * gx + gy * gy) + 1e-5
    field_f = resize_field(field, W, H)
    grad_f = resize_field(grad, W, H) * (w / W)
    img = resize_rgb(base, W, H)
    k = rng.uniform(14, 22)
    fr = np.abs(((field_f * k) % 1.0) - 0.5)  # 0 on the line
    px = np.abs(fr - 0.5) / (k * grad_f)  # distance to the nearest level line in pixels
    line = 1.0 - smoothstep(1.0, 2.4, px)
    img = mix(img, hex_rgb(pal[-1]), 0.75 * line)
    return img


def orbs(rng, W, H, pal):
    w, h = work_size(W, H)
    x, y = coords(w, h)
    aspect = w / h
    cols = pal_rgb(pal)
    img = vgrad(h, w, cols[0], cols[1] * 0.8, 1.0)
    big = gauss(x, y, rng.uniform(0, aspect), rng.uniform(0, 1), 0.6)
    img = blend_screen(img, big[..., None] * cols[2] * 0.6)
    for i in range(rng.integers(25, 45)):
        r = rng.uniform(0.015, 0.12) ** 1.0
        cx, cy = rng.uniform(0, aspect), rng.uniform(0, 1)
        x0, x1 = max(0, int((cx - r * 1.3) * h)), min(w, int((cx + r * 1.3) * h) + 1)
        y0, y1 = max(0, int((cy - r * 1.3) * h)), min(h, int((cy + r * 1.3) * h) + 1)
        if x1 <= x0 or y1 <= y0:
            continue
        d = np.sqrt((x[y0:y1, x0:x1] - cx) ** 2 + (y[y0:y1, x0:x1] - cy) ** 2)
        soft = rng.uniform(0.04, 0.3) * r + 1.5 / h
        a = smoothstep(r + soft, r - soft, d) * rng.uniform(0.12, 0.45)
        a = a * (0.75 + 0.25 * smoothstep(0, r, d))  # bokeh rims are brighter
        c = cols[rng.integers(2, len(cols))]
        img[y0:y1, x0:x1] = blend_screen(img[y0:y1, x0:x1], a[..., None] * c)
    return resize_rgb(img, W, H)


def iridescent(rng, W, H, pal):
    w, h = work_size(W, H)
    x, y = coords(w, h)
    t = flow_field(rng, x, y, scale=0.7, warp1=0.5, warp2=0.4)
    t = (t - t.min()) / (t.max() - t.min())
    phase = rng.random(3).astype(np.float32) * 0.3 + np.array([0.0, 0.33, 0.67], np.float32)
    film = 0.5 + 0.5 * np.cos(2 * np.pi * (t[..., None] * rng.uniform(1.0, 1.8) + phase))
    tint = ramp(t, pal[2:])
    img = mix(film * 0.6 + 0.4, tint, 0.45)
    return resize_rgb(np.clip(img, 0, 1), W, H)


def tide(rng, W, H, pal):
    """Stacked wave layers with soft shadows, lightest at the back."""
    w, h = work_size(W, H, 1920)
    x, y = coords(w, h)
    n = int(rng.integers(5, 9))
    cols = ramp(np.linspace(0.95, 0.1, n + 1).astype(np.float32), pal)
    img = np.broadcast_to(cols[0], (h, w, 3)).copy()
    xs = x[0]
    for i in range(n):
        base = (i + 1) / (n + 1.2) + 0.05
        wave = SineField(rng, 3, 0.4, 1.6)
        edge = base + 0.09 * wave(xs, np.float32(i)) * 1.0
        dist = (y - edge[None, :]) * h  # pixels below the edge
        shadow = np.exp(-np.maximum(-dist, 0) / (0.03 * h)) * (dist < 0)
        img *= 1.0 - 0.28 * shadow[..., None]
        cov = smoothstep(-0.8, 0.8, dist)
        g = ramp(np.clip(0.1 + 0.8 * x / x.max(), 0, 1), [cols[i + 1] * 0.92, cols[i + 1] * 1.05])
        img = mix(img, np.clip(g, 0, 1), cov)
    return resize_rgb(img, W, H)


def ripple(rng, W, H, pal):
    w, h = work_size(W, H)
    x, y = coords(w, h)
    aspect = w / h
    t = np.zeros((h, w), np.float32)
    for i in range(rng.integers(2, 4)):
        cx, cy = rng.uniform(-0.2, aspect + 0.2), rng.uniform(-0.2, 1.2)
        d = np.sqrt((x - cx) ** 2 + (y - cy) ** 2)
        t += np.sin(d * rng.uniform(14, 26) + rng.uniform(0, 6)) / (1 + 2 * d)
    t = (t - t.min()) / (t.max() - t.min())
    img = ramp(t ** 1.2, pal)
    return resize_rgb(vignette(img, 0.35), W, H)


def prism(rng, W, H, pal):
    w, h = work_size(W, H)
    x, y = coords(w, h)
    aspect = w / h
    cols = pal_rgb(pal)
    img = vgrad(h, w, cols[0], cols[1] * 0.6, 1.0)
    ox, oy = rng.choice([-0.1, aspect + 0.1]), rng.uniform(-0.2, 0.3)
    ang = np.arctan2(y - oy, x - ox)
    dist = np.sqrt((x - ox) ** 2 + (y - oy) ** 2)
    for i in range(rng.integers(4, 8)):
        a0 = np.arctan2(rng.uniform(0.1, 1.0) - oy, aspect / 2 - ox) + rng.uniform(-0.5, 0.5)
        wd = rng.uniform(0.01, 0.06)
        beam = np.zeros((h, w, 3), np.float32)
        for c, off in enumerate((-0.006, 0.0, 0.006)):  # slight dispersion per channel
            beam[..., c] = np.exp(-((ang - a0 + off) / wd) ** 2)
        beam *= (np.exp(-dist / rng.uniform(0.8, 1.6)) * rng.uniform(0.35, 0.8))[..., None]
        img = blend_screen(img, beam * cols[rng.integers(2, len(cols))])
    return resize_rgb(img, W, H)


# ---------------------------------------------------------------- liquid


def gloss(rng, W, H, pal, k_spec=40.0, chrome=False):
    w, h = work_size(W, H)
    x, y = coords(w, h)
    t = flow_field(rng, x, y, scale=rng.uniform(0.7, 1.2), warp1=rng.uniform(0.4, 0.8), warp2=rng.uniform(0.3, 0.6))
    t = (t - t.min()) / (t.max() - t.min())
    hgt = 0.5 - 0.5 * np.cos(t * np.pi * rng.uniform(3, 6))
    gy, gx = np.gradient(hgt * 60.0 / h * w / w)
    gy, gx = gy * h / 8, gx * h / 8
    nz = 1.0 / np.sqrt(1 + gx * gx + gy * gy)
    nx, ny = -gx * nz, -gy * nz
    L = np.array([-0.4, -0.5, 0.77], np.float32)
    L /= np.linalg.norm(L)
    diff = np.clip(nx * L[0] + ny * L[1] + nz * L[2], 0, 1)
    hv = np.array([L[0], L[1], L[2] + 1.0]) / np.linalg.norm([L[0], L[1], L[2] + 1.0])
    spec = np.clip(nx * hv[0] + ny * hv[1] + nz * hv[2], 0, 1) ** k_spec
    if chrome:
        env = ramp(0.5 + 0.5 * ny * 2.5 + 0.2 * hgt, pal)
        img = env * (0.35 + 0.65 * diff[..., None]) + spec[..., None] * 0.9
    else:
        base = ramp(hgt, pal[1:])
        img = base * (0.45 + 0.6 * diff[..., None]) + spec[..., None] * 0.55 * hex_rgb(pal[-1])
    return resize_rgb(np.clip(img, 0, 1), W, H)


def marble_ink(rng, W, H, pal):
    w, h = work_size(W, H)
    x, y = coords(w, h)
    ang = rng.uniform(0, np.pi)
    u = x * np.cos(ang) + y * np.sin(ang)
    t = u * rng.uniform(6, 9) + 1.6 * flow_field(rng, x, y, scale=0.8, warp1=0.7, warp2=0.6)
    band = t % 1.0
    idx = np.floor(t).astype(np.int32)
    cols = np.stack(pal_rgb(pal[1:]))
    order = rng.permutation(len(cols))
    ci = cols[order[idx % len(cols)]]
    cn = cols[order[(idx + 1) % len(cols)]]
    img = mix(ci, cn, smoothstep(0.55, 1.0, band))
    vein = np.exp(-((band - 0.5) / 0.015) ** 2) * 0.25
    img = blend_screen(img, vein[..., None] * np.ones(3, np.float32))
    return resize_rgb(np.clip(img, 0, 1), W, H)


def swirl(rng, W, H, pal):
    w, h = work_size(W, H)
    x, y = coords(w, h)
    aspect = w / h
    cx, cy = rng.uniform(0.35, 0.65) * aspect, rng.uniform(0.35, 0.65)
    dx, dy = x - cx, y - cy
    r = np.sqrt(dx * dx + dy * dy)
    a = np.arctan2(dy, dx) + rng.choice([-1, 1]) * rng.uniform(4, 8) * np.exp(-r / 0.35)
    sx, sy = cx + r * np.cos(a), cy + r * np.sin(a)
    t = flow_field(rng, sx, sy, scale=0.8, warp1=0.3, warp2=0.3)
    t = (t - t.min()) / (t.max() - t.min())
    t = 0.5 - 0.5 * np.cos(t * np.pi * 5)
    img = ramp(t, pal)
    img = blend_screen(img, (0.25 * np.exp(-r / 0.12))[..., None] * hex_rgb(pal[-1]))
    return resize_rgb(vignette(img, 0.3), W, H)


def lava(rng, W, H, pal):
    w, h = work_size(W, H)
    x, y = coords(w, h)
    aspect = w / h
    field = np.zeros((h, w), np.float32)
    for i in range(rng.integers(7, 12)):
        r = rng.uniform(0.05, 0.13)
        cx, cy = rng.uniform(0, aspect), rng.uniform(0, 1)
        field += r * r / ((x - cx) ** 2 + (y - cy) ** 2 + 1e-4)
    inside = smoothstep(0.9, 1.1, field)
    hgt = np.sqrt(np.clip(1 - 1 / np.maximum(field, 1e-3), 0, 1))
    gy, gx = np.gradient(hgt)
    gx, gy = gx * h / 12, gy * h / 12
    nz = 1 / np.sqrt(1 + gx * gx + gy * gy)
    diff = np.clip((-gx * -0.4 - gy * -0.55) * nz + nz * 0.73, 0, 1)
    spec = np.clip((-gx * -0.2 - gy * -0.3) * nz + nz * 0.93, 0, 1) ** 60
    cols = pal_rgb(pal)
    bg = vgrad(h, w, cols[1] * 0.35, cols[0] * 0.6, 1.0)
    blob = ramp(0.3 + 0.6 * diff, pal[1:]) + spec[..., None] * 0.7
    glow = smoothstep(0.3, 1.0, field) * (1 - inside)
    bg = blend_screen(bg, glow[..., None] * cols[2] * 0.5)
    return resize_rgb(np.clip(mix(bg, blob, inside), 0, 1), W, H)


# ---------------------------------------------------------------- geometric


class Canvas:
    """Anti-aliased flat shapes drawn from signed distances on a working-size image."""

    def __init__(self, w, h, color):
        self.w, self.h = w, h
        self.img = np.broadcast_to(np.asarray(color, np.float32), (h, w, 3)).copy()
        self.x, self.y = np.meshgrid(np.arange(w, dtype=np.float32) + 0.5, np.arange(h, dtype=np.float32) + 0.5)

    def paint(self, sdf, color, alpha=1.0, shadow=0.0, shadow_off=(0, 0), box=None):
        x0, y0, x1, y1 = (0, 0, self.w, self.h) if box is None else (
            max(0, int(box[0])), max(0, int(box[1])), min(self.w, int(np.ceil(box[2]))), min(self.h, int(np.ceil(box[3]))))
        x, y, img = self.x[y0:y1, x0:x1], self.y[y0:y1, x0:x1], self.img[y0:y1, x0:x1]
        if shadow > 0:
            sdf_s = sdf(x - shadow_off[0], y - shadow_off[1])
            a = np.exp(-np.maximum(sdf_s, 0) / shadow) * (0.35 * alpha)
            img *= 1 - a[..., None]
        cov = np.clip(0.5 - sdf(x, y), 0, 1) * alpha
        img += (np.asarray(color, np.float32) - img) * cov[..., None]


def sd_circle(cx, cy, r):
    return lambda x, y: np.sqrt((x - cx) ** 2 + (y - cy) ** 2) - r


def sd_ring(cx, cy, r, t):
    return lambda x, y: np.abs(np.sqrt((x - cx) ** 2 + (y - cy) ** 2) - r) - t


def sd_box(cx, cy, hw, hh, ang=0.0, rad=0.0):
    c, s = np.cos(ang), np.sin(ang)

    def f(x, y):
        u = (x - cx) * c + (y - cy) * s
        v = -(x - cx) * s + (y - cy) * c
        qx, qy = np.abs(u) - hw + rad, np.abs(v) - hh + rad
        return np.sqrt(np.maximum(qx, 0) ** 2 + np.maximum(qy, 0) ** 2) + np.minimum(np.maximum(qx, qy), 0) - rad
    return f


def sd_clip(f, g):
    """Intersection of two shapes."""
    return lambda x, y: np.maximum(f(x, y), g(x, y))


def sd_half(nx, ny, d):
    return lambda x, y: x * nx + y * ny - d


def bauhaus(rng, W, H, pal):
    w, h = work_size(W, H, 1920)
    cols = pal_rgb(pal)
    cv = Canvas(w, h, cols[-1] * 0.96)
    n_rows = int(rng.integers(2, 4))
    cell = h / n_rows
    n_cols = int(np.ceil(w / cell))
    ox = (w - n_cols * cell) / 2
    for r in range(n_rows):
        for c in range(n_cols):
            x0, y0 = ox + c * cell, r * cell
            bg = cols[rng.integers(0, len(cols) - 1)]
            fg = cols[rng.integers(0, len(cols))]
            while np.allclose(fg, bg):
                fg = cols[rng.integers(0, len(cols))]
            tile = sd_box(x0 + cell / 2, y0 + cell / 2, cell / 2 + 0.5, cell / 2 + 0.5)
            box = (x0 - 1, y0 - 1, x0 + cell + 1, y0 + cell + 1)
            cv.paint(tile, bg, box=box)
            kind = rng.integers(0, 5)
            cxs, cys = x0 + cell * rng.integers(0, 2), y0 + cell * rng.integers(0, 2)
            if kind == 0:
                cv.paint(sd_clip(sd_circle(cxs, cys, cell), tile), fg, box=box)
            elif kind == 1:
                cv.paint(sd_circle(x0 + cell / 2, y0 + cell / 2, cell * 0.36), fg, shadow=cell * 0.05, shadow_off=(cell * 0.02, cell * 0.03), box=box)
            elif kind == 2:
                cv.paint(sd_clip(sd_circle(x0 + cell / 2, y0 + cell * rng.integers(0, 2), cell / 2), tile), fg, box=box)
            elif kind == 3:
                for k in range(4):
                    cv.paint(sd_clip(sd_box(x0 + cell / 2, y0 + cell * (k + 0.5) / 4, cell / 2, cell / 16), tile), fg, box=box)
            else:
                cv.paint(sd_clip(sd_ring(cxs, cys, cell * 0.62, cell * 0.14), tile), fg, box=box)
    return resize_rgb(cv.img, W, H)


def papercut(rng, W, H, pal):
    """Concentric cut-out layers with soft shadows."""
    w, h = work_size(W, H, 1600)
    n = int(rng.integers(6, 10))
    cols = ramp(np.linspace(0.15, 0.95, n + 1).astype(np.float32), pal)
    cv = Canvas(w, h, cols[0])
    cx, cy = w * rng.uniform(0.2, 0.8), h * rng.uniform(0.2, 0.8)
    rmax = np.hypot(max(cx, w - cx), max(cy, h - cy)) * 1.05
    wob = SineField(rng, 3, 1.0, 3.0)
    for i in range(1, n + 1):
        r = rmax * (1 - i / (n + 1.5))
        amp = rng.uniform(0.0, 0.06) * r

        def sdf(x, y, r=r, amp=amp, i=i):
            a = np.arctan2(y - cy, x - cx)
            return np.sqrt((x - cx) ** 2 + (y - cy) ** 2) - r - amp * wob(np.cos(a) * 0.5 + i, np.sin(a) * 0.5)
        cv.paint(sdf, cols[i], shadow=h * 0.02, shadow_off=(h * 0.004, h * 0.008))
    return resize_rgb(cv.img, W, H)


def lowpoly(rng, W, H, pal):
    cols = pal_rgb(pal)
    nx = int(rng.integers(12, 20))
    cell = W / nx
    ny = int(np.ceil(H / cell)) + 1
    gx, gy = np.meshgrid(np.arange(nx + 1) * cell, np.arange(ny + 1) * cell)
    gx = gx + rng.uniform(-0.35, 0.35, gx.shape) * cell
    gy = gy + rng.uniform(-0.35, 0.35, gy.shape) * cell
    gx[:, 0], gx[:, -1] = -2, W + 2
    gy[0, :] = -2
    ang = rng.uniform(0, 2 * np.pi)
    im = Image.new("RGB", (W, H))
    dr = ImageDraw.Draw(im)
    spec = SineField(rng, 3, 0.5, 1.5)
    for j in range(ny):
        for i in range(nx):
            quad = [(gx[j, i], gy[j, i]), (gx[j, i + 1], gy[j, i + 1]), (gx[j + 1, i + 1], gy[j + 1, i + 1]), (gx[j + 1, i], gy[j + 1, i])]
            tris = [quad[:3], [quad[0], quad[2], quad[3]]] if (i + j) % 2 == 0 else [[quad[0], quad[1], quad[3]], quad[1:]]
            for tri in tris:
                mx = sum(p[0] for p in tri) / 3 / W
                my = sum(p[1] for p in tri) / 3 / H
                t = 0.5 + 0.45 * (np.cos(ang) * (mx - 0.5) + np.sin(ang) * (my - 0.5)) * 2
                t += 0.12 * float(spec(np.float32(mx * 2), np.float32(my * 2)))
                c = ramp(np.float32(np.clip(t, 0, 1)), pal[1:]) * rng.uniform(0.9, 1.08)
                dr.polygon(tri, fill=tuple(int(v) for v in np.clip(c * 255, 0, 255)))
    return np.asarray(im, np.float32) / 255.0


def isometric(rng, W, H, pal):
    cols = pal_rgb(pal)
    s = W / rng.uniform(14, 22)
    dx, dy = s * np.sqrt(3) / 2, s / 2
    im = Image.new("RGB", (W, H))
    dr = ImageDraw.Draw(im)
    base = ramp(np.linspace(0, 1, 64, dtype=np.float32), pal[1:])
    ang = rng.uniform(0, 2 * np.pi)
    rows = int(H / (1.5 * s)) + 3
    cols_n = int(W / (2 * dx)) + 3
    for r in range(-1, rows):
        for c in range(-1, cols_n):
            cx = c * 2 * dx + (dx if r % 2 else 0)
            cy = r * 1.5 * s
            t = 0.5 + 0.5 * (np.cos(ang) * (cx / W - 0.5) + np.sin(ang) * (cy / H - 0.5)) * 1.6
            t = float(np.clip(t + rng.uniform(-0.05, 0.05), 0, 1))
            b = base[int(t * 63)]
            top = [(cx, cy - s), (cx + dx, cy - dy), (cx, cy), (cx - dx, cy - dy)]
            left = [(cx - dx, cy - dy), (cx, cy), (cx, cy + s), (cx - dx, cy + dy)]
            right = [(cx, cy), (cx + dx, cy - dy), (cx + dx, cy + dy), (cx, cy + s)]
            for poly, k in ((top, 1.15), (left, 0.8), (right, 0.6)):
                dr.polygon(poly, fill=tuple(int(v) for v in np.clip(b * k * 255, 0, 255)))
    return np.asarray(im, np.float32) / 255.0


def hexglow(rng, W, H, pal):
    w, h = work_size(W, H, 1920)
    x, y = coords(w, h)
    size = rng.uniform(0.05, 0.09)
    # hexagonal cell coordinates
    q = (x * np.sqrt(3) / 3 - y / 3) / size
    r = (y * 2 / 3) / size
    cx_, cz_ = q, r
    cy_ = -cx_ - cz_
    rx, ry, rz = np.round(cx_), np.round(cy_), np.round(cz_)
    ddx, ddy, ddz = np.abs(rx - cx_), np.abs(ry - cy_), np.abs(rz - cz_)
    fix_x = (ddx > ddy) & (ddx > ddz)
    fix_y = ~fix_x & (ddy > ddz)
    rx = np.where(fix_x, -ry - rz, rx)
    ry = np.where(fix_y, -rx - rz, ry)
    rz = np.where(~fix_x & ~fix_y, -rx - ry, rz)
    # centre of the cell in x, y
    hx = size * np.sqrt(3) * (rx + rz / 2)
    hy = size * 1.5 * rz
    px, py = np.abs(x - hx) / size, np.abs(y - hy) / size
    edge = np.maximum(px * np.sqrt(3) / 2 + py / 2, py)  # 1 at the hexagon border
    seed = np.sin(rx * 12.9898 + rz * 78.233) * 43758.5453
    cellr = seed - np.floor(seed)
    aspect = w / h
    field = 0.5 + 0.5 * SineField(rng, 3, 0.3, 1.0)(hx, hy)
    cols = pal_rgb(pal)
    lit = (cellr > 0.78) * field
    fill = ramp(0.1 + 0.35 * field + 0.4 * lit, pal)
    line = smoothstep(0.80, 0.86, edge)
    glow = np.exp(-(1 - edge) / 0.08)
    img = fill * (1 - 0.75 * line[..., None])
    img = blend_screen(img, (glow * 0.3 * field)[..., None] * cols[3])
    return resize_rgb(vignette(np.clip(img, 0, 1), 0.4), W, H)


def chevrons(rng, W, H, pal):
    w, h = work_size(W, H, 1920)
    x, y = coords(w, h)
    aspect = w / h
    k = rng.uniform(6, 12)
    a = rng.uniform(0.4, 1.0)
    t = y * k + np.abs(x - aspect / 2) * k * a
    band = np.floor(t)
    fr = t - band
    n = 6
    tone = (band % n) / (n - 1)
    img = ramp(0.15 + 0.8 * tone, pal)
    # soft shadow along the upper edge of each band gives a folded-paper look
    img *= (0.78 + 0.22 * smoothstep(0.0, 0.25, fr))[..., None]
    aa = smoothstep(0.0, 1.2 / (k * h / 1.0) * h, fr)
    img *= (0.85 + 0.15 * aa)[..., None]
    return resize_rgb(vignette(img, 0.25), W, H)


def arcs(rng, W, H, pal):
    """A grid of quarter-circle arcs in a few colours (a truchet pattern)."""
    w, h = work_size(W, H, 1920)
    cols = pal_rgb(pal)
    n = int(rng.integers(5, 9))
    cell = h / n
    x, y = np.meshgrid(np.arange(w, dtype=np.float32) + 0.5, np.arange(h, dtype=np.float32) + 0.5)
    ci, cj = np.floor(x / cell), np.floor(y / cell)
    fx, fy = x - ci * cell, y - cj * cell
    rnd = np.sin(ci * 12.9898 + cj * 78.233 + rng.uniform(0, 100)) * 43758.5453
    flip = (rnd - np.floor(rnd)) > 0.5
    fx = np.where(flip, cell - fx, fx)
    d1 = np.sqrt(fx ** 2 + fy ** 2)
    d2 = np.sqrt((cell - fx) ** 2 + (cell - fy) ** 2)
    d = np.minimum(np.abs(d1 - cell / 2), np.abs(d2 - cell / 2))
    band = np.clip(0.5 - (d - cell * 0.16), 0, 1)
    bgc = ramp(np.clip(cj / n * 0.5 + ci / (w / cell) * 0.5, 0, 1) * 0.35, pal)
    fg = ramp(0.55 + 0.4 * np.clip(ci / (w / cell), 0, 1), pal)
    shadow = np.exp(-np.maximum(d - cell * 0.16, 0) / (cell * 0.06)) * 0.45
    img = bgc * (1 - shadow[..., None] * (1 - band[..., None]))
    img = mix(img, fg, band)
    return resize_rgb(img, W, H)


# ---------------------------------------------------------------- minimal


def minimal_sun(rng, W, H, pal):
    w, h = work_size(W, H, 1600)
    x, y = coords(w, h)
    aspect = w / h
    cols = pal_rgb(pal)
    img = vgrad(h, w, cols[3], cols[4], 1.0)
    cx, cy, r = rng.uniform(0.3, 0.7) * aspect, rng.uniform(0.35, 0.55), rng.uniform(0.14, 0.22)
    d = np.sqrt((x - cx) ** 2 + (y - cy) ** 2)
    sh = np.exp(-np.maximum(np.sqrt((x - cx - 0.01) ** 2 + (y - cy - 0.02) ** 2) - r, 0) / 0.03) * 0.18
    img *= 1 - sh[..., None]
    disc = smoothstep(r + 1.0 / h, r - 1.0 / h, d)
    sun = ramp(np.clip((y - cy + r) / (2 * r), 0, 1), [cols[2], cols[3]])
    img = mix(img, sun, disc)
    hz = rng.uniform(0.68, 0.8)
    ground = smoothstep(hz - 0.7 / h, hz + 0.7 / h, y + 0.02 * np.sin(x * 2.0))
    img = mix(img, ramp(np.clip((y - hz) * 3, 0, 1), [cols[2] * 0.95, cols[1]]), ground)
    return resize_rgb(img, W, H)


def minimal_arch(rng, W, H, pal):
    w, h = work_size(W, H, 1600)
    cols = pal_rgb(pal)
    cv = Canvas(w, h, cols[3])
    cv.img = vgrad(h, w, cols[3], cols[4] * 0.97 + cols[3] * 0.03, 1.0)
    aw = h * rng.uniform(0.22, 0.3)
    cx = w * rng.uniform(0.35, 0.65)
    top = h * rng.uniform(0.22, 0.32)
    arch = lambda x, y: np.minimum(sd_box(cx, (top + aw + h) / 2, aw, (h - top - aw) / 2 + 2)(x, y), np.where(y < top + aw, np.sqrt((x - cx) ** 2 + (y - top - aw) ** 2) - aw, 1e9))
    cv.paint(arch, cols[2], shadow=h * 0.03, shadow_off=(h * 0.02, h * 0.01))
    inner = lambda x, y: arch(x, y) + aw * 0.18
    cv.paint(inner, cols[3] * 0.92 + cols[2] * 0.08)
    floor_y = h * rng.uniform(0.78, 0.86)
    cv.paint(lambda x, y: floor_y - y, cols[2] * 0.9 + cols[4] * 0.1)
    return resize_rgb(cv.img, W, H)


def minimal_field(rng, W, H, pal):
    """A calm soft-lit wall with a single thin curve."""
    w, h = work_size(W, H, 1600)
    x, y = coords(w, h)
    aspect = w / h
    cols = pal_rgb(pal)
    dark = rng.random() < 0.4
    a, b = (cols[0], cols[2] * 0.8) if dark else (cols[2] * 0.6 + cols[3] * 0.4, cols[4])
    light = gauss(x, y, rng.uniform(0.2, 0.8) * aspect, rng.uniform(0.1, 0.5), 0.9)
    img = mix(np.broadcast_to(a, (h, w, 3)), np.broadcast_to(b, (h, w, 3)), light)
    wave = SineField(rng, 2, 0.3, 0.8)
    yc = rng.uniform(0.45, 0.7) + 0.12 * wave(x, np.float32(0))
    d = np.abs(y - yc) * h
    line = np.clip(2.2 - d, 0, 1)
    glow = np.exp(-d / 40.0) * 0.25
    img = blend_screen(img, (glow[..., None] * cols[4]) if dark else 0)
    img = mix(img, cols[4] if dark else cols[1], 0.8 * line)
    return resize_rgb(img, W, H)


def minimal_split(rng, W, H, pal):
    w, h = work_size(W, H, 1600)
    x, y = coords(w, h)
    aspect = w / h
    cols = pal_rgb(pal)
    ang = rng.uniform(-0.5, 0.5)
    s = (x - aspect / 2) * np.sin(ang) + (y - rng.uniform(0.4, 0.6)) * np.cos(ang)
    side = smoothstep(-0.7 / h, 0.7 / h, s)
    top = mix(np.broadcast_to(cols[4], (h, w, 3)), np.broadcast_to(cols[3], (h, w, 3)), y)
    bottom = mix(np.broadcast_to(cols[2], (h, w, 3)), np.broadcast_to(cols[1], (h, w, 3)), y * 0.6)
    shade = np.exp(-np.maximum(s, 0) / 0.04) * 0.15
    img = mix(top, bottom * (1 - shade[..., None]), side)
    return resize_rgb(img, W, H)


# ---------------------------------------------------------------- nature


def ridge_line(rng, w, h, base, amp, rough, cells):
    """Height of a ridge (y of its top edge) along the width; `cells` features per image height."""
    c = cells * w / h
    n = noise1d(rng, w, c)
    n2 = noise1d(rng, w, c * 4)
    n3 = noise1d(rng, w, c * 16)
    r = 1 - np.abs(n)  # ridged peaks
    return base - amp * (0.7 * r + 0.3 * n) - rough * amp * (0.5 * n2 + 0.12 * n3)


def landscape(rng, W, H, scene):
    w, h = work_size(W, H, 1600)
    x, y = coords(w, h)
    aspect = w / h
    sk = [hex_rgb(c) for c in scene["sky"]]
    img = ramp(np.clip(y / scene.get("horizon", 0.7), 0, 1) ** 0.9, sk)
    sun = scene.get("sun")
    if sun:
        sx, sy, sr = sun[0] * aspect, sun[1], sun[2]
        d = np.sqrt((x - sx) ** 2 + (y - sy) ** 2)
        sc = hex_rgb(scene.get("sun_color", "#fff4d6"))
        img = blend_screen(img, (np.exp(-d / 0.25) * 0.55)[..., None] * sc)
        img = mix(img, sc, smoothstep(sr + 1.5 / h, sr - 1.5 / h, d))
    if scene.get("aurora"):
        img = blend_screen(img, aurora_band(rng, x, y, scene["aurora"]))
    if scene.get("clouds"):
        c = fbm(rng, w, h, 3, 5)
        c = smoothstep(0.05, 0.5, c) * smoothstep(scene.get("horizon", 0.7), 0.1, y) * scene["clouds"]
        img = mix(img, hex_rgb(scene.get("cloud_color", "#ffffff")), c * 0.8)
    layers = scene["layers"]
    xs = x[0]
    fog = hex_rgb(scene.get("fog", scene["sky"][-1]))
    sky = np.ones((h, w), np.float32)
    for i, L in enumerate(layers):
        top = ridge_line(rng, w, h, L["base"], L["amp"], L.get("rough", 0.4), L.get("cells", 2.0))
        if L.get("trees"):
            spikes = np.abs(((xs * L["trees"]) % 1.0) - 0.5) * 2
            jitter = noise1d(rng, w, L["trees"] * 0.9 * w / h)
            top = top - 0.018 * (1 - spikes) * (0.6 + 0.4 * jitter) * (L["trees"] / 120)
        # anti-alias across the edge, not just down the column, so steep slopes do not step
        steep = np.sqrt(1 + np.gradient(top * h) ** 2)[None, :]
        cov = smoothstep(-0.7, 0.7, (y - top[None, :]) * h / steep)
        col = hex_rgb(L["color"])
        depth = L.get("haze", 0.0)
        # shading and mist follow a smoothed ridge, so jagged peaks do not streak the slopes below
        k = max(3, w // 24)
        padded = np.pad(top, k, mode="edge")
        ridge = (np.convolve(padded, np.ones(2 * k + 1, np.float32) / (2 * k + 1), mode="same")[k:-k])[None, :]
        shade = 1.0 - L.get("shade", 0.25) * smoothstep(0, 0.25, y - ridge)
        if L.get("light"):
            # wind-shaped faces: the side turned towards the sun is lit, the lee side falls into shade
            slope = np.gradient(ridge[0]) * h
            lit = np.tanh(slope * L["light"] * 3.0)[None, :] * np.exp(-np.maximum(y - ridge, 0) / 0.12)
            shade = shade * (1.0 + 0.35 * lit)
        layer = mix(col * shade[..., None], fog, depth)
        img = mix(img, layer, cov)
        sky *= 1 - cov
        if L.get("mist"):
            m = np.exp(-np.maximum(y - ridge - 0.02, 0) / 0.05) * cov * L["mist"]
            img = mix(img, fog, m * 0.6)
    if scene.get("water"):
        wy = scene["water"]
        below = y > wy
        my = np.clip(2 * wy - y, 0, 1)
        ripple = 0.004 * np.sin(y * 900 / (1 + (y - wy) * 20)) + 0.002 * value_noise(rng, w, h, 60)
        src_y = np.clip(((my + ripple) * h).astype(np.int32), 0, h - 1)
        src_x = np.clip((x * h + 3 * value_noise(rng, w, h, 40)).astype(np.int32), 0, w - 1)
        refl = img[src_y, src_x] * 0.78 + hex_rgb(scene.get("water_tint", "#0a2a3a")) * 0.12
        img = np.where(below[..., None], refl, img)
        sky[below] = 0
    img = resize_rgb(np.clip(img, 0, 1), W, H)
    if scene.get("stars"):
        fade = smoothstep(0.75, 0.1, coords(w, h)[1]) * sky
        img = add_stars(img, rng, scene["stars"], 0.9, region=resize_field(fade, W, H))
    return img


def aurora_band(rng, x, y, colors):
    wave = SineField(rng, 4, 0.3, 1.2)
    cy = 0.33 + 0.1 * wave(x, x * 0.2)
    dist = y - cy
    body = np.where(dist < 0, np.exp(dist / 0.18), np.exp(-dist ** 2 / 0.0006))
    h, w = x.shape
    rays = 0.5 + 0.5 * noise1d(rng, w, 60)[None, :]
    c1, c2 = hex_rgb(colors[0]), hex_rgb(colors[1])
    col = mix(np.broadcast_to(c1, (h, w, 3)), np.broadcast_to(c2, (h, w, 3)), smoothstep(0, 0.25, -dist))
    return col * (body * rays * 0.9)[..., None]


def add_stars(img, rng, density=0.00025, bright=1.0, region=None):
    """Scatters stars at full size: mostly faint points, a few with a soft halo."""
    h, w = img.shape[:2]
    n = int(w * h * density)
    sx = rng.integers(1, w - 1, n)
    sy = rng.integers(1, h - 1, n)
    if region is not None:
        keep = region[sy, sx] > rng.random(n)
        sx, sy = sx[keep], sy[keep]
        n = len(sx)
    mag = rng.random(n).astype(np.float32) ** 6 * bright
    tint = np.stack([np.ones(n), 0.9 + 0.1 * rng.random(n), 0.8 + 0.2 * rng.random(n)], -1).astype(np.float32)
    tint = tint[:, [2, 1, 0]] if rng.random() < 0.5 else tint
    for dy, dx, k in ((0, 0, 1.0), (0, 1, 0.35), (0, -1, 0.35), (1, 0, 0.35), (-1, 0, 0.35)):
        v = img[sy + dy, sx + dx]
        img[sy + dy, sx + dx] = np.minimum(1, v + (mag * k)[:, None] * tint)
    big = np.nonzero(mag > 0.55 * bright)[0][:60]
    yy, xx = np.mgrid[-12:13, -12:13]
    halo = np.exp(-(xx ** 2 + yy ** 2) / 18.0).astype(np.float32)
    spike = (np.exp(-np.abs(xx) / 1.2) * np.exp(-yy ** 2 / 40) + np.exp(-np.abs(yy) / 1.2) * np.exp(-xx ** 2 / 40)).astype(np.float32) * 0.5
    for i in big:
        y0, x0 = sy[i] - 12, sx[i] - 12
        if y0 < 0 or x0 < 0 or y0 + 25 > h or x0 + 25 > w:
            continue
        patch = img[y0:y0 + 25, x0:x0 + 25]
        img[y0:y0 + 25, x0:x0 + 25] = blend_screen(patch, ((halo * 0.5 + spike) * mag[i])[..., None] * tint[i])
    return img


# ---------------------------------------------------------------- space


def nebula(rng, W, H, pal):
    w, h = work_size(W, H, 1600)
    x, y = coords(w, h)
    cols = pal_rgb(pal)
    img = np.zeros((h, w, 3), np.float32) + cols[0] * 0.5
    wx = SineField(rng, 5, 0.5, 1.5)
    wy = SineField(rng, 5, 0.5, 1.5)
    for k, (c, gain) in enumerate(((cols[2], 1.0), (cols[3], 0.9), (cols[4], 0.6))):
        f = fbm(rng, w, h, 2.5 + k, 6, 0.55)
        f = smoothstep(-0.25 + 0.1 * k, 0.45, f + 0.3 * wx(x, y) - 0.1 * k)
        img = blend_screen(img, (f * gain)[..., None] * c)
    dust = smoothstep(0.1, 0.5, fbm(rng, w, h, 4, 6, 0.55) + 0.2 * wy(x, y))
    img *= 1 - 0.55 * dust[..., None]
    core = gauss(x, y, rng.uniform(0.3, 0.7) * w / h, rng.uniform(0.3, 0.7), 0.25)
    img = blend_screen(img, (core * 0.5)[..., None] * cols[4])
    img = resize_rgb(np.clip(img, 0, 1), W, H)
    return add_stars(img, rng, 0.0006, 1.0)


def planet(rng, W, H, pal):
    w, h = work_size(W, H, 1600)
    x, y = coords(w, h)
    aspect = w / h
    cols = pal_rgb(pal)
    img = np.zeros((h, w, 3), np.float32) + cols[0] * 0.4
    neb = smoothstep(0.0, 0.7, fbm(rng, w, h, 2, 5))
    img = blend_screen(img, (neb * 0.35)[..., None] * cols[2])
    R = rng.uniform(1.2, 1.8)
    cx, cy = aspect * rng.uniform(0.3, 0.7), 1.0 + R - rng.uniform(0.25, 0.4)
    d = np.sqrt((x - cx) ** 2 + (y - cy) ** 2)
    disc = smoothstep(R + 1.0 / h, R - 1.0 / h, d)
    # surface bands and terminator shading
    lat = (y - cy) / R
    bands = fbm(rng, w, h, 2, 4) * 0.5 + 0.5 * np.sin(lat * 40 + 3 * value_noise(rng, w, h, 3))
    surf = ramp(0.35 + 0.3 * bands, pal[1:])
    light = np.clip(1.0 - (d / R) ** 6, 0, 1) * smoothstep(-0.3, 0.6, (x - cx) / R * -0.6 + 0.5)
    surf = surf * (0.15 + 0.85 * light[..., None])
    rim = np.exp(-np.abs(d - R) / 0.012) * (0.6 + 0.4 * smoothstep(0.2, -0.2, (x - cx) / R))
    glow = np.exp(-np.maximum(d - R, 0) / 0.08) * (d > R)
    img = mix(img, surf, disc)
    img = blend_screen(img, (rim * 0.9)[..., None] * cols[4] + (glow * 0.45)[..., None] * cols[3])
    img = resize_rgb(np.clip(img, 0, 1), W, H)
    sky = resize_field((1 - disc).astype(np.float32), W, H)
    return add_stars(img, rng, 0.0005, 0.9, region=sky)


# ---------------------------------------------------------------- texture (full size)


def brushed_metal(rng, W, H, pal):
    n = resize_field(rng.random((H // 2, 64), dtype=np.float32), W, H, Image.BILINEAR)
    fine = resize_field(rng.random((H, 256), dtype=np.float32), W, H, Image.BILINEAR)
    streak = 0.6 * n + 0.4 * fine
    x, y = coords(W, H)
    sheen = 0.5 + 0.5 * np.cos((x / (W / H) - 0.35) * 2.4)
    t = 0.35 + 0.25 * sheen + 0.2 * (streak - 0.5)
    return ramp(np.clip(t, 0, 1), pal)


def stone(rng, W, H, pal):
    w, h = work_size(W, H, 1600)
    f = 0.45 * fbm(rng, w, h, 40, 4, 0.6) + 0.25 * fbm(rng, w, h, 6, 3, 0.5)
    speck = rng.random((h, w), dtype=np.float32)
    pits = (speck > 0.996).astype(np.float32)
    t = 0.5 + 0.6 * f - 0.06 * (speck - 0.5) - 0.5 * pits
    img = ramp(np.clip(t, 0, 1), pal[1:])
    return resize_rgb(img, W, H)


def marble(rng, W, H, pal):
    w, h = work_size(W, H, 1600)
    x, y = coords(w, h)
    f = fbm(rng, w, h, 2, 6, 0.55)
    t = (x * 0.8 + y * 1.3) * 3 + 4 * f
    vein = np.abs(np.sin(t * np.pi))
    fine = fbm(rng, w, h, 8, 5, 0.6)
    v = 1 - vein ** 0.15
    v2 = (1 - np.abs(np.sin((t * 2.3 + 2 * fine) * np.pi)) ** 0.08) * 0.5
    cols = pal_rgb(pal)
    base = mix(np.broadcast_to(cols[4], (h, w, 3)), np.broadcast_to(cols[3], (h, w, 3)), 0.4 + 0.4 * fine)
    img = mix(base, cols[1], np.clip(v * 0.85 + v2 * 0.5, 0, 1))
    return resize_rgb(np.clip(img, 0, 1), W, H)


def wood(rng, W, H, pal):
    """Planks along the width: each board has its own growth rings, fine grain and end joints."""
    w, h = work_size(W, H, 1600)
    x, y = coords(w, h)
    aspect = w / h
    pw = rng.uniform(0.14, 0.2)
    plank = np.floor(y / pw)
    shift = np.sin(plank * 12.9898) * 43758.5453
    shift = shift - np.floor(shift)  # a stable random number per board
    f = fbm(rng, w, h, 1.5, 5)
    g = fbm(rng, w, h, 1.2, 4)
    knots = np.where(shift > 0.5, f, g)
    rings = (y * 22 + shift * 7 + 1.6 * knots + 0.5 * np.sin(x * (1.0 + shift))) % 1.0
    grain = resize_field(rng.random((h, max(8, w // 40)), dtype=np.float32), w, h, Image.BILINEAR)
    t = 0.3 + 0.3 * smoothstep(0.0, 0.8, rings) * (1 - smoothstep(0.8, 1.0, rings)) + 0.12 * (grain - 0.5) + 0.12 * (shift - 0.5)
    img = ramp(np.clip(t, 0, 1), pal[:4])
    seam = np.abs(((y / pw) % 1.0) - 0.5) * 2
    joint_x = (shift * 1.7 % 1.0) * aspect
    joint = np.exp(-((x - joint_x) * h / 1.2) ** 2)
    img *= (1 - 0.55 * smoothstep(0.975, 1.0, seam) - 0.45 * joint)[..., None]
    return resize_rgb(np.clip(img, 0, 1), W, H)
