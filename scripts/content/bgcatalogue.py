"""The background photo library: every photo's category, file name, display title, size and recipe.

Library order inside a category is the ascending order of file names, so ids such as
lib-abstract-3 stay fixed as long as the names here do not change.
"""
import zlib

import numpy as np

import bgstyles as S
from bgpalettes import PALETTES

CATEGORIES = ["abstract", "gradient", "liquid", "geometric", "minimal", "nature", "space", "texture"]

# (landscape sizes, portrait sizes) per category, all inside the category's width and height ranges
SIZES = {
    "abstract": ([(3840, 2160), (4000, 2500), (3600, 2400), (3000, 3000)], [(2400, 3600), (2160, 3840)]),
    "gradient": ([(3840, 2400), (4000, 2667), (3000, 3000)], [(2400, 3600)]),
    "liquid": ([(4096, 2880), (4000, 3000)], [(2400, 3600), (3000, 4000)]),
    "geometric": ([(3840, 2160), (3600, 2400)], [(2400, 3600)]),
    "minimal": ([(3840, 2160), (3600, 2400)], [(2160, 3840)]),
    "nature": ([(4500, 3000), (4800, 3200)], [(3000, 4500)]),
    "space": ([(4800, 3000)], [(3000, 4500)]),
    "texture": ([(4000, 2880), (4320, 2880)], [(4000, 4400)]),
}

RANGES = {
    "abstract": ((1800, 8400), (2000, 6496)),
    "gradient": ((2000, 7680), (2400, 6000)),
    "liquid": ((1944, 6000), (2733, 6000)),
    "geometric": ((2400, 7200), (1600, 6000)),
    "minimal": ((2000, 7309), (1982, 8400)),
    "nature": ((2976, 6016), (3000, 8000)),
    "space": ((2000, 8192), (3000, 5464)),
    "texture": ((4000, 6000), (2880, 6076)),
}

PAL_NAMES = list(PALETTES)

# style key -> (render function, title noun, grain amount)
ABSTRACT = [
    ("mesh", S.mesh, "bloom", 0.014),
    ("flow", S.flow, "drift", 0.012),
    ("aurora", S.aurora, "veil", 0.014),
    ("silk", S.silk, "silk", 0.012),
    ("contour", S.contour, "contour", 0.012),
    ("orbs", S.orbs, "bokeh", 0.016),
    ("iridescent", S.iridescent, "opal", 0.012),
    ("tide", S.tide, "tide", 0.012),
    ("ripple", S.ripple, "ripple", 0.012),
    ("haze", S.haze, "haze", 0.045),
    ("prism", S.prism, "prism", 0.014),
]

GRADIENT = [
    ("corners", S.corners, "blend", 0.012),
    ("linear", S.linear, "fade", 0.012),
    ("radial", S.radial, "radiance", 0.012),
    ("conic", S.conic, "sweep", 0.012),
    ("mesh-light", lambda r, W, H, p: S.mesh(r, W, H, p, blobs=5, dark=False), "pastel", 0.01),
]

LIQUID = [
    ("gloss", S.gloss, "gloss", 0.01, 4),
    ("chrome", lambda r, W, H, p: S.gloss(r, W, H, p, k_spec=80.0, chrome=True), "chrome", 0.01, 3),
    ("marbling", S.marble_ink, "marbling", 0.01, 4),
    ("swirl", S.swirl, "swirl", 0.012, 3),
    ("lava", S.lava, "lava", 0.012, 3),
]

GEOMETRIC = [
    ("bauhaus", S.bauhaus, "blocks", 0.02, 2),
    ("papercut", S.papercut, "layers", 0.012, 2),
    ("lowpoly", S.lowpoly, "facets", 0.01, 2),
    ("isometric", S.isometric, "cubes", 0.01, 2),
    ("hexglow", S.hexglow, "hive", 0.012, 1),
    ("chevrons", S.chevrons, "chevron", 0.012, 1),
    ("arcs", S.arcs, "arcs", 0.012, 2),
]

MINIMAL = [
    ("sun", S.minimal_sun, "sun", ["sand", "peach", "sage"]),
    ("arch", S.minimal_arch, "arch", ["lilac", "rose"]),
    ("field", S.minimal_field, "line", ["graphite", "glacier"]),
    ("split", S.minimal_split, "horizon", ["mint", "amber"]),
]

NATURE = [
    ("alpine-dawn", "Alpine Dawn", {
        "sky": ["#2b3a67", "#7a6fa0", "#f0a58a", "#ffd8a8"], "horizon": 0.62,
        "sun": (0.72, 0.5, 0.028), "sun_color": "#fff1d0", "fog": "#e9b9a5", "clouds": 0.35, "cloud_color": "#ffd9c4",
        "layers": [
            {"base": 0.60, "amp": 0.28, "color": "#8a7fae", "haze": 0.55, "rough": 0.5, "cells": 2.2, "light": 0.6},
            {"base": 0.70, "amp": 0.18, "color": "#4a4677", "haze": 0.35, "mist": 0.5, "cells": 2.5, "light": 0.4},
            {"base": 0.84, "amp": 0.10, "color": "#1d1f3d", "haze": 0.05, "trees": 150, "cells": 1.5},
        ]}),
    ("aurora-night", "Aurora Night", {
        "sky": ["#020614", "#06152b", "#0e2a45"], "horizon": 0.7, "stars": 0.0005, "aurora": ["#3dffb0", "#a64dff"],
        "fog": "#10304a",
        "layers": [
            {"base": 0.66, "amp": 0.2, "color": "#0b1a2c", "haze": 0.25, "rough": 0.5, "cells": 2.0},
            {"base": 0.76, "amp": 0.06, "color": "#040a12", "haze": 0.0, "trees": 180, "cells": 1.2},
        ], "water": 0.8, "water_tint": "#06202e"}),
    ("canyon-glow", "Canyon Glow", {
        "sky": ["#3b6fb6", "#8db7e3", "#f7d9b4"], "horizon": 0.6, "sun": (0.2, 0.2, 0.03), "fog": "#f1c9a0",
        "clouds": 0.25,
        "layers": [
            {"base": 0.58, "amp": 0.12, "color": "#c77b52", "haze": 0.45, "rough": 0.2, "cells": 3.5, "light": 0.8},
            {"base": 0.68, "amp": 0.16, "color": "#a4492b", "haze": 0.2, "rough": 0.25, "cells": 3.0, "light": 0.8},
            {"base": 0.86, "amp": 0.12, "color": "#5e2414", "haze": 0.0, "rough": 0.35, "cells": 2.5, "light": 0.6},
        ]}),
    ("desert-dunes", "Desert Dunes", {
        "sky": ["#2f6db5", "#86bce8", "#f4e4c8"], "horizon": 0.55, "sun": (0.78, 0.18, 0.025), "fog": "#f0d7b0",
        "layers": [
            {"base": 0.58, "amp": 0.1, "color": "#e0a96d", "haze": 0.4, "rough": 0.05, "cells": 2.4, "light": 1.5},
            {"base": 0.72, "amp": 0.16, "color": "#d48a4c", "haze": 0.15, "rough": 0.05, "cells": 1.8, "light": 1.5},
            {"base": 0.92, "amp": 0.2, "color": "#b8672e", "haze": 0.0, "rough": 0.04, "cells": 1.3, "light": 1.6},
        ]}),
    ("lake-sunset", "Lake Sunset", {
        "sky": ["#22244f", "#8b3f73", "#f0776a", "#ffc779"], "horizon": 0.6, "sun": (0.5, 0.55, 0.04),
        "sun_color": "#fff0c2", "fog": "#f29a78", "clouds": 0.3, "cloud_color": "#ffb38a",
        "layers": [
            {"base": 0.58, "amp": 0.16, "color": "#6a3e6e", "haze": 0.5, "rough": 0.5, "cells": 2.0},
            {"base": 0.63, "amp": 0.08, "color": "#2a1c3e", "haze": 0.1, "trees": 160, "cells": 1.5},
        ], "water": 0.64, "water_tint": "#2a1030"}),
    ("misty-pines", "Misty Pines", {
        "sky": ["#8ea6a8", "#c3d1cc", "#e8eee8"], "horizon": 0.7, "fog": "#dfe7e2", "clouds": 0.2,
        "layers": [
            {"base": 0.42, "amp": 0.12, "color": "#6f8784", "haze": 0.6, "rough": 0.3, "cells": 2.0, "trees": 120, "mist": 0.6},
            {"base": 0.56, "amp": 0.12, "color": "#4b6461", "haze": 0.45, "rough": 0.3, "cells": 2.0, "trees": 110, "mist": 0.7},
            {"base": 0.72, "amp": 0.12, "color": "#2c413f", "haze": 0.2, "rough": 0.3, "cells": 2.0, "trees": 90, "mist": 0.5},
            {"base": 0.9, "amp": 0.1, "color": "#121d1c", "haze": 0.0, "rough": 0.3, "cells": 2.0, "trees": 70},
        ]}),
    ("ocean-dusk", "Ocean Dusk", {
        "sky": ["#1d2b53", "#5a2a6a", "#e86a8a", "#ffcc9a"], "horizon": 0.58, "sun": (0.62, 0.56, 0.035),
        "sun_color": "#fff0c8", "fog": "#e88e8a", "clouds": 0.35, "cloud_color": "#ff9fa0",
        "layers": [
            {"base": 0.585, "amp": 0.05, "color": "#4a2a58", "haze": 0.4, "rough": 0.6, "cells": 4.0},
        ], "water": 0.6, "water_tint": "#1a1840"}),
    ("rolling-hills", "Rolling Hills", {
        "sky": ["#3f86d1", "#8ec3ef", "#e6f3fb"], "horizon": 0.6, "sun": (0.3, 0.15, 0.025), "fog": "#d7ebef",
        "clouds": 0.55,
        "layers": [
            {"base": 0.6, "amp": 0.08, "color": "#7fa37a", "haze": 0.5, "rough": 0.1, "cells": 1.5, "light": 0.5},
            {"base": 0.7, "amp": 0.1, "color": "#5d8a3f", "haze": 0.25, "rough": 0.1, "cells": 1.3, "light": 0.6},
            {"base": 0.82, "amp": 0.1, "color": "#3f6e24", "haze": 0.08, "rough": 0.1, "cells": 1.2, "light": 0.6, "trees": 60},
            {"base": 0.95, "amp": 0.08, "color": "#29501a", "haze": 0.0, "rough": 0.1, "cells": 1.0, "light": 0.5},
        ]}),
]

SPACE = [
    ("nebula-drift", "Nebula Drift", S.nebula, "violet"),
    ("orbit-rise", "Orbit Rise", S.planet, "ocean"),
]

TEXTURE = [
    ("brushed-aluminium", "Brushed Aluminium", S.brushed_metal, "graphite"),
    ("carrara-marble", "Carrara Marble", S.marble, "graphite"),
    ("raw-concrete", "Raw Concrete", S.stone, "graphite"),
    ("walnut-planks", "Walnut Planks", S.wood, ["#1e0f07", "#4a2812", "#7b4a26", "#a8714a", "#d9b48a"]),
]


class Photo:
    def __init__(self, category, slug, title, render, palette, grain):
        self.category = category
        self.slug = slug
        self.file = slug + ".jpg"
        self.title = title
        self.render = render
        self.palette = palette
        self.grain = grain
        self.seed = zlib.crc32(f"{category}/{slug}".encode())
        rng = np.random.default_rng(self.seed ^ 0x5EED)
        land, port = SIZES[category]
        sizes = port if rng.random() < 0.29 else land
        self.width, self.height = sizes[rng.integers(len(sizes))]


def _titled(words):
    return " ".join(w.capitalize() for w in words)


def build_catalogue():
    photos = []

    def styled(category, table, count_of, pal_step):
        for s, row in enumerate(table):
            key, fn, noun, grain = row[:4]
            for i in range(count_of(s, row)):
                pal = PAL_NAMES[(s * 7 + i * pal_step) % len(PAL_NAMES)]
                photos.append(Photo(category, f"{pal}-{noun}", _titled([pal, noun]), fn, PALETTES[pal], grain))

    styled("abstract", ABSTRACT, lambda s, row: 7 if s == 0 else 6, 3)
    styled("gradient", GRADIENT, lambda s, row: 3, 5)
    styled("liquid", LIQUID, lambda s, row: row[4], 5)
    styled("geometric", GEOMETRIC, lambda s, row: row[4], 9)
    for key, fn, noun, pals in MINIMAL:
        for pal in pals:
            photos.append(Photo("minimal", f"{pal}-{noun}", _titled([pal, noun]), fn, PALETTES[pal], 0.008))
    for slug, title, scene in NATURE:
        photos.append(Photo("nature", slug, title, lambda r, W, H, p, scene=scene: S.landscape(r, W, H, scene), None, 0.01))
    for slug, title, fn, pal in SPACE:
        photos.append(Photo("space", slug, title, fn, PALETTES[pal], 0.01))
    for slug, title, fn, pal in TEXTURE:
        photos.append(Photo("texture", slug, title, fn, PALETTES.get(pal) if isinstance(pal, str) else pal, 0.02))
    # library order: category order, then file name
    photos.sort(key=lambda p: (CATEGORIES.index(p.category), p.file))
    return photos
