#!/usr/bin/python3
"""Writes the tiling surface textures of the levels and their normal maps into
assets/textures/: concrete, brick, plaster, metal, tiles, asphalt, grass and wood, each
NAME.png (colour) and NAME_n.png (tangent-space normals, green up).

    scripts/assets/make_textures.py [ASSETS_DIR]   (default: the repository's assets/)

Every picture tiles seamlessly: the noise is made periodic (filtered in the frequency
domain) and every pattern repeats a whole number of times across the picture. Needs
numpy and Pillow. Deterministic: the same script writes the same files.
"""
import os
import sys

import numpy as np
from PIL import Image

SIZE = 256


def noise(rng, scale, size=SIZE):
    """Periodic noise of feature size `scale` texels, zero mean, unit spread."""
    white = rng.standard_normal((size, size))
    f = np.fft.fftfreq(size)
    fx, fy = np.meshgrid(f, f)
    r = np.sqrt(fx * fx + fy * fy)
    spectrum = np.fft.fft2(white) * np.exp(-(r * scale) ** 2 * 4.0)
    n = np.real(np.fft.ifft2(spectrum))
    return (n - n.mean()) / (n.std() + 1e-9)


def fractal(rng, scales, weights):
    out = sum(w * noise(rng, s) for s, w in zip(scales, weights))
    return out / (np.abs(out).max() + 1e-9)


def grid():
    y, x = np.mgrid[0:SIZE, 0:SIZE].astype(np.float64)
    return x, y


def normals(height, strength):
    """Tangent-space normal map from a periodic height field (wraps at the edges)."""
    dx = (np.roll(height, -1, axis=1) - np.roll(height, 1, axis=1)) * 0.5 * strength
    # Picture rows run down; the map's green points up the picture.
    dy = (np.roll(height, 1, axis=0) - np.roll(height, -1, axis=0)) * 0.5 * strength
    n = np.stack([-dx, -dy, np.ones_like(height)], axis=-1)
    n /= np.linalg.norm(n, axis=-1, keepdims=True)
    return n * 0.5 + 0.5


def colourise(shade, low, high):
    """Blends two sRGB colours (0..255) by `shade` (0..1)."""
    low, high = np.array(low, float), np.array(high, float)
    s = np.clip(shade, 0, 1)[..., None]
    return low + (high - low) * s


def concrete(rng):
    base = fractal(rng, [48, 16, 4, 1.5], [0.5, 0.3, 0.25, 0.15])
    pits = (noise(rng, 1.2) > 2.3).astype(float)
    height = base * 0.6 - pits * 0.8
    shade = 0.55 + 0.28 * base - 0.25 * pits
    return colourise(shade, (88, 88, 86), (182, 180, 172)), height, 2.0


def brick(rng):
    x, y = grid()
    rows, cols = 8, 4
    bh, bw = SIZE / rows, SIZE / cols
    row = np.floor(y / bh)
    xs = (x + (row % 2) * bw / 2) % SIZE
    col = np.floor(xs / bw)
    u, v = (xs % bw) / bw, (y % bh) / bh
    mortar_w = 0.06
    edge = np.minimum(np.minimum(u, 1 - u) * bw / bh, np.minimum(v, 1 - v))
    brick_mask = np.clip((edge - mortar_w) / 0.03, 0, 1)
    # One tone per brick, from a hash of its row and column.
    tone = np.sin(row * 12.9898 + col * 78.233) * 43758.5453
    tone = tone - np.floor(tone)
    grain = fractal(rng, [6, 2, 1], [0.5, 0.3, 0.2])
    shade = 0.45 + 0.25 * tone + 0.15 * grain
    red = colourise(shade, (96, 40, 28), (178, 84, 58))
    mortar = colourise(0.6 + 0.2 * grain, (120, 116, 108), (180, 176, 166))
    rgb = red * brick_mask[..., None] + mortar * (1 - brick_mask[..., None])
    height = brick_mask * 1.0 + grain * 0.15
    return rgb, height, 3.0


def plaster(rng):
    base = fractal(rng, [30, 8, 2.5, 1], [0.3, 0.35, 0.25, 0.2])
    shade = 0.72 + 0.12 * base
    return colourise(shade, (150, 146, 136), (236, 230, 216)), base * 0.5, 1.5


def metal(rng):
    x, y = grid()
    brushed = np.zeros((SIZE, SIZE))
    streaks = rng.standard_normal(SIZE)
    brushed += streaks[None, :] * 0.5
    brushed = np.real(np.fft.ifft(np.fft.fft(brushed, axis=1) * np.exp(-(np.fft.fftfreq(SIZE) * 3) ** 2 * 4)[None, :],
                                  axis=1))
    stains = fractal(rng, [40, 12], [0.6, 0.4])
    # A plate seam every half picture and rivets along it.
    seam = np.minimum((x % (SIZE / 2)), (SIZE / 2) - (x % (SIZE / 2))) < 1.5
    rivet_centres = (np.abs(((y + SIZE / 16) % (SIZE / 8)) - SIZE / 16) < 3.5) & \
        (np.abs(((x + 6) % (SIZE / 2)) - 6) < 3.5)
    height = brushed * 0.1 - seam * 0.8 + rivet_centres * 0.8
    shade = 0.5 + 0.12 * brushed + 0.12 * stains - 0.2 * seam + 0.1 * rivet_centres
    return colourise(shade, (70, 74, 80), (170, 176, 184)), height, 2.5


def tiles(rng):
    x, y = grid()
    n = 4
    t = SIZE / n
    u, v = (x % t) / t, (y % t) / t
    edge = np.minimum(np.minimum(u, 1 - u), np.minimum(v, 1 - v))
    tile = np.clip((edge - 0.025) / 0.02, 0, 1)
    checker = ((np.floor(x / t) + np.floor(y / t)) % 2)
    grime = fractal(rng, [20, 5, 1.5], [0.5, 0.3, 0.2])
    shade = 0.62 + 0.12 * checker + 0.1 * grime
    face = colourise(shade, (120, 124, 126), (214, 216, 210))
    grout = colourise(0.4 + 0.1 * grime, (60, 58, 54), (110, 106, 98))
    rgb = face * tile[..., None] + grout * (1 - tile[..., None])
    return rgb, tile * 0.8 + grime * 0.05, 3.0


def asphalt(rng):
    base = fractal(rng, [24, 6, 1.2, 0.6], [0.25, 0.25, 0.3, 0.3])
    stones = (noise(rng, 0.9) > 1.6).astype(float)
    shade = 0.35 + 0.2 * base + 0.25 * stones
    return colourise(shade, (38, 38, 40), (118, 116, 112)), base * 0.4 + stones * 0.5, 2.5


def grass(rng):
    base = fractal(rng, [40, 10], [0.6, 0.4])
    blades = fractal(rng, [1.0, 0.6], [0.6, 0.4])
    shade = 0.45 + 0.2 * base + 0.3 * blades
    rgb = colourise(shade, (40, 62, 24), (122, 152, 64))
    dry = np.clip(base * 1.5 - 0.4, 0, 1)[..., None]
    rgb = rgb * (1 - dry * 0.5) + np.array([150, 136, 80]) * dry * 0.5
    return rgb, blades * 0.6 + base * 0.2, 2.0


def wood(rng):
    x, y = grid()
    planks = 4
    ph = SIZE / planks
    plank = np.floor(y / ph)
    v = (y % ph) / ph
    # Grain runs along x: noise smoothed far along the rows bends the lines a little.
    f = np.fft.fftfreq(SIZE)
    fx, fy = np.meshgrid(f, f)
    streak = np.real(np.fft.ifft2(np.fft.fft2(rng.standard_normal((SIZE, SIZE))) *
                                  np.exp(-((fx * 60) ** 2 + (fy * 6) ** 2))))
    streak /= np.abs(streak).max() + 1e-9
    rings = np.sin(2 * np.pi * (v * 3 + plank * 0.37) + streak * 5) * 0.5 + 0.5
    fibre = fractal(rng, [2, 0.8], [0.6, 0.4])
    tone = np.sin(plank * 3.7 + 1.3) * 0.5 + 0.5
    gap = np.clip((np.minimum(v, 1 - v) * ph - 1.0) / 1.2, 0, 1)
    shade = (0.4 + 0.25 * rings + 0.1 * fibre + 0.15 * tone) * (0.35 + 0.65 * gap)
    return colourise(shade, (70, 42, 22), (196, 140, 86)), gap * 0.7 + rings * 0.15 + fibre * 0.05, 2.5


SURFACES = {"concrete": concrete, "brick": brick, "plaster": plaster, "metal": metal, "tiles": tiles,
            "asphalt": asphalt, "grass": grass, "wood": wood}


def save(path, rgb):
    Image.fromarray(np.clip(rgb + 0.5, 0, 255).astype(np.uint8), "RGB").save(path, optimize=True)


def main():
    args = sys.argv[1:]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    out = os.path.join(root, "textures")
    os.makedirs(out, exist_ok=True)
    for i, (name, make) in enumerate(SURFACES.items()):
        rng = np.random.default_rng(1000 + i)
        rgb, height, strength = make(rng)
        save(os.path.join(out, name + ".png"), rgb)
        save(os.path.join(out, name + "_n.png"), normals(height, strength) * 255)


if __name__ == "__main__":
    main()
