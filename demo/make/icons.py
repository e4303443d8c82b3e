"""The program's icons for the desktop (hicolor theme), made from the game's own pictures:
the ship flying in front of the ringed planet on a piece of the title's sky.

    python3 icons.py GFX_DIR OUT_DIR

writes OUT_DIR/SIZExSIZE/apps/org.orbix.orbix.png for each size. Python standard library
only; white pixels of a game picture are its transparent ones, as in the engine.
"""
import os
import sys

from raster import read_png, write_png

APP_ID = 'org.orbix.orbix'
SIZES = (48, 64, 128, 256)
WORK = 768     # everything is composed at this size (a multiple of each), then averaged down
K = WORK // 256


def load(path):
    """Picture as (w, h, list of (r, g, b, a)), a from 0 to 1; white is transparent."""
    w, h, data = read_png(path)
    px = []
    for i in range(w * h):
        r, g, b = data[3 * i], data[3 * i + 1], data[3 * i + 2]
        px.append((r, g, b, 0.0 if (r, g, b) == (255, 255, 255) else 1.0))
    return w, h, px


def sample(pic, u, v):
    """Bilinear, with the colour weighted by opacity so white edges do not bleed in."""
    w, h, px = pic
    fx = min(w - 1.0, max(0.0, u * w - 0.5))
    fy = min(h - 1.0, max(0.0, v * h - 0.5))
    x0, y0 = int(fx), int(fy)
    x1, y1 = min(w - 1, x0 + 1), min(h - 1, y0 + 1)
    tx, ty = fx - x0, fy - y0
    acc = [0.0, 0.0, 0.0, 0.0]
    for x, y, k in ((x0, y0, (1 - tx) * (1 - ty)), (x1, y0, tx * (1 - ty)),
                    (x0, y1, (1 - tx) * ty), (x1, y1, tx * ty)):
        p = px[y * w + x]
        for c in range(3):
            acc[c] += p[c] * p[3] * k
        acc[3] += p[3] * k
    if acc[3] <= 0:
        return (0, 0, 0, 0.0)
    return (acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3])


def over(dst, src):
    a = src[3]
    return tuple(dst[k] * (1 - a) + src[k] * a for k in range(3))


def paste(canvas, pic, x0, y0, width):
    """Draws pic scaled to `width` pixels wide with its top-left corner at (x0, y0)."""
    w, h, _ = pic
    height = int(round(width * h / w))
    for y in range(max(0, y0), min(WORK, y0 + height)):
        for x in range(max(0, x0), min(WORK, x0 + width)):
            s = sample(pic, (x - x0 + 0.5) / width, (y - y0 + 0.5) / height)
            if s[3] > 0:
                canvas[y * WORK + x] = over(canvas[y * WORK + x], s)


def compose(gfx):
    sky = load(os.path.join(gfx, 'sky.png'))
    planet = load(os.path.join(gfx, 'planet.png'))
    ship = load(os.path.join(gfx, 'ship.png'))
    # A square from the sky's upper middle, where the stars meet the dusk.
    sw, sh, _ = sky
    side = sh * 0.55
    left = sw * 0.5 - side / 2
    canvas = []
    for y in range(WORK):
        for x in range(WORK):
            c = sample(sky, (left + (x + 0.5) / WORK * side) / sw, ((y + 0.5) / WORK * side) / sh)
            canvas.append(c[:3])
    paste(canvas, planet, 88 * K, 18 * K, 168 * K)
    paste(canvas, ship, 14 * K, 132 * K, 228 * K)
    return canvas


def rounded_alpha(x, y, size):
    """Coverage of a square with rounded corners (radius size / 8)."""
    r = size / 8.0
    cx = min(max(x + 0.5, r), size - r)
    cy = min(max(y + 0.5, r), size - r)
    d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
    return max(0.0, min(1.0, r - d + 0.5))


def shrink(canvas, size):
    f = WORK // size
    rgb = bytearray()
    alpha = bytearray()
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0]
            for yy in range(y * f, y * f + f):
                for xx in range(x * f, x * f + f):
                    p = canvas[yy * WORK + xx]
                    for k in range(3):
                        acc[k] += p[k]
            rgb += bytes(int(round(v / (f * f))) for v in acc)
            alpha.append(int(round(255 * rounded_alpha(x, y, size))))
    return bytes(rgb), bytes(alpha)


def main(gfx, out):
    canvas = compose(gfx)
    for size in SIZES:
        folder = os.path.join(out, '%dx%d' % (size, size), 'apps')
        os.makedirs(folder, exist_ok=True)
        rgb, alpha = shrink(canvas, size)
        write_png(os.path.join(folder, APP_ID + '.png'), size, size, rgb, alpha)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
