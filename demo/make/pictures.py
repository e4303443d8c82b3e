"""Draws every picture of the game into GFX/.

Pictures without an alpha channel, and pictures whose alpha the engine ignores, are drawn
with white (255, 255, 255) as the transparent colour; no opaque pixel comes near white.
Pictures meant for additive blending ("postEFFECT" 5x2) sit on black, which adds nothing.
"""
import math
import os
import sys

from raster import (Canvas, rgb, mix, clamp01, smoothstep, fbm, value_noise, rand01,
                    write_png, write_bmp, write_tga, text_width, FONT)

OUT = None

# ---------------------------------------------------------------- palette
INK = rgb(20, 14, 32)            # outlines
DUSK_TOP = rgb(16, 14, 44)
DUSK_MID = rgb(64, 36, 96)
DUSK_LOW = rgb(168, 72, 96)
HORIZON = rgb(240, 150, 90)
ROCK_DARK = rgb(36, 26, 48)
ROCK_MID = rgb(70, 48, 78)
ROCK_RIM = rgb(226, 128, 80)
TEAL = rgb(60, 214, 200)
CYAN = rgb(110, 226, 246)
HULL = rgb(206, 222, 230)
HULL_SHADE = rgb(96, 116, 140)
ENEMY = rgb(200, 42, 96)
ENEMY_DARK = rgb(96, 16, 58)
ENEMY_LIGHT = rgb(246, 110, 150)
EYE = rgb(246, 214, 70)
AMBER = rgb(246, 176, 60)
PANEL = rgb(22, 20, 44)


def save_keyed_png(c, name, with_alpha=True):
    data, alpha = c.keyed_rgb()
    write_png(os.path.join(OUT, name), c.w, c.h, data, alpha if with_alpha else None)


def save_opaque_png(c, name):
    write_png(os.path.join(OUT, name), c.w, c.h, c.opaque_rgb())


# ---------------------------------------------------------------- backgrounds

def upsampled(w, h, lw, lh, fn):
    """Evaluates fn on a coarse grid and returns a bilinear lookup, for smooth large pictures."""
    grid = [[fn(x * w / (lw - 1), y * h / (lh - 1)) for x in range(lw)] for y in range(lh)]

    def look(x, y):
        gx = x / w * (lw - 1)
        gy = y / h * (lh - 1)
        ix, iy = min(int(gx), lw - 2), min(int(gy), lh - 2)
        fx, fy = gx - ix, gy - iy
        a = mix(grid[iy][ix], grid[iy][ix + 1], fx)
        b = mix(grid[iy + 1][ix], grid[iy + 1][ix + 1], fx)
        return mix(a, b, fy)
    return look


def sky():
    w, h = 1280, 800
    stops = [(0.0, DUSK_TOP), (0.38, DUSK_MID), (0.66, DUSK_LOW), (0.86, HORIZON), (1.0, rgb(246, 196, 120))]

    def base(x, y):
        from raster import sample_stops
        t = y / h
        col = sample_stops(stops, t)
        # long thin cloud streaks lit from below
        n = fbm(x / 260.0, y / 26.0, seed=3, octaves=3)
        streak = smoothstep(0.58, 0.78, n) * smoothstep(0.25, 0.55, t) * (1 - smoothstep(0.8, 0.95, t))
        col = mix(col, rgb(236, 130, 120), streak * 0.45)
        # sun glow low on the right
        d = math.hypot((x - 1000) / 700.0, (y - 700) / 420.0)
        g = max(0.0, 1 - d) ** 2
        col = tuple(min(1.0, col[i] + (0.45, 0.28, 0.12)[i] * g) for i in range(3))
        return col
    look = upsampled(w, h, 161, 101, base)
    c = Canvas(w, h, (0, 0, 0, 1))
    for y in range(h):
        for x in range(w):
            r, g, b = look(x, y)
            d = (rand01(y * w + x, 5) - 0.5) / 255.0  # dither against banding
            i = y * w + x
            c.r[i], c.g[i], c.b[i] = r + d, g + d, b + d
    save_opaque_png(c, 'sky.png')


def nebula_sky():
    w, h = 1280, 800

    def base(x, y):
        t = y / h
        col = mix(rgb(8, 10, 30), rgb(20, 24, 60), t)
        n1 = fbm(x / 300.0, y / 220.0, seed=11, octaves=4)
        n2 = fbm(x / 180.0 + 5, y / 160.0, seed=23, octaves=4)
        col = mix(col, rgb(120, 40, 130), smoothstep(0.45, 0.8, n1) * 0.75)
        col = mix(col, rgb(30, 150, 160), smoothstep(0.55, 0.85, n2) * 0.55)
        return col
    look = upsampled(w, h, 161, 101, base)
    c = Canvas(w, h, (0, 0, 0, 1))
    for y in range(h):
        for x in range(w):
            r, g, b = look(x, y)
            i = y * w + x
            d = (rand01(i, 9) - 0.5) / 255.0
            c.r[i], c.g[i], c.b[i] = r + d, g + d, b + d
    # a scatter of fixed faint stars
    for k in range(420):
        x = int(rand01(k, 31) * w)
        y = int(rand01(k, 32) * h)
        v = 0.25 + 0.6 * rand01(k, 33) ** 3
        c.add(x, y, (1.0, 0.95, 0.9), v)
    save_opaque_png(c, 'sky_nebula.png')


def planet():
    w, h = 320, 200
    c = Canvas(w, h)
    cx, cy, r = 160, 100, 70
    ring_back = lambda: c.polygon(ellipse_ring(cx, cy, 150, 34, 120, 24, back=True), rgb(200, 150, 130), 0.9)
    ring_back()

    def body(x, y):
        dx, dy = (x - cx) / r, (y - cy) / r
        band = math.sin((dy * 5.0 + fbm(x / 30.0, y / 12.0, 4) * 1.5) * 3.0) * 0.5 + 0.5
        col = mix(rgb(150, 90, 140), rgb(220, 150, 150), band)
        lit = clamp01(0.35 + 0.85 * (0.6 * dx + 0.5 * -dy + 0.6))
        col = mix(rgb(40, 24, 60), col, lit)
        return col
    c.circle(cx, cy, r, None, shader=body)
    c.polygon(ellipse_ring(cx, cy, 150, 34, 120, 24, back=False), rgb(236, 190, 160), 0.95)
    save_keyed_png(c, 'planet.png')


def ellipse_ring(cx, cy, rx, ry, irx, iry, back):
    """Half ring (back: upper half behind the planet, front: lower half) as a polygon."""
    tilt = -0.18
    pts_o, pts_i = [], []
    a0, a1 = (math.pi, 2 * math.pi) if back else (0.0, math.pi)
    n = 48
    for k in range(n + 1):
        a = a0 + (a1 - a0) * k / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts_o.append((cx + x * math.cos(tilt) - y * math.sin(tilt), cy + x * math.sin(tilt) + y * math.cos(tilt)))
        x, y = irx * math.cos(a), iry * math.sin(a)
        pts_i.append((cx + x * math.cos(tilt) - y * math.sin(tilt), cy + x * math.sin(tilt) + y * math.cos(tilt)))
    return pts_o + pts_i[::-1]


def sun_glow():
    s = 256
    c = Canvas(s, s, (0, 0, 0, 1))
    c.glow(s / 2, s / 2, s / 2, rgb(250, 170, 90), 0.9, 2.2)
    c.glow(s / 2, s / 2, s / 5, rgb(250, 230, 170), 0.6, 1.5)
    save_opaque_png(c, 'sunglow.png')


def star():
    c = Canvas(9, 9, (0, 0, 0, 1))
    c.glow(4.5, 4.5, 4.5, rgb(200, 220, 250), 1.0, 2.5)
    for k in range(9):
        c.add(k, 4, rgb(150, 170, 220), 0.35 * (1 - abs(k - 4) / 5))
        c.add(4, k, rgb(150, 170, 220), 0.35 * (1 - abs(k - 4) / 5))
    save_opaque_png(c, 'star.png')


def mountains_far():
    """Far mountain range; its picture repeats every 648 pixels so copies can overlap."""
    w, h, period = 664, 300, 648
    c = Canvas(w, h)

    def top(x):
        p = x / period * 2 * math.pi
        v = (math.sin(p * 2 + 0.4) * 40 + math.sin(p * 5 + 1.3) * 22 + math.sin(p * 11 + 2.0) * 9
             + math.sin(p * 23) * 4)
        return 120 - v

    def col(x, y):
        t = top(x + 0.5)
        depth = (y - t) / (h - t + 1)
        rim = smoothstep(10, 0, y - t)
        xx = x % period
        n = fbm(xx / 40.5, y / 30.0, seed=7, octaves=3, period_x=16)
        base = mix(rgb(96, 60, 118), rgb(56, 36, 84), clamp01(depth * 1.4))
        base = mix(base, rgb(206, 120, 126), rim * 0.55)
        # haze toward the bottom so the range sits in the sunset air
        base = mix(base, rgb(150, 76, 104), smoothstep(0.5, 1.0, y / h) * 0.5)
        return tuple(clamp01(base[i] + (n - 0.5) * 0.06) for i in range(3))
    c.heightfield(top, col)
    data, _ = c.keyed_rgb(edge=rgb(130, 70, 110))
    write_bmp(os.path.join(OUT, 'mountains_far.bmp'), w, h, data)


def cloud():
    w, h = 256, 96
    c = Canvas(w, h)
    blobs = [(60, 58, 34), (100, 44, 40), (148, 50, 36), (190, 60, 28), (126, 66, 30), (84, 68, 26), (216, 70, 18)]

    def shade(x, y):
        t = clamp01((y - 20) / 60.0)
        col = mix(rgb(246, 190, 200), rgb(170, 100, 150), t)
        return mix(col, rgb(246, 160, 130), smoothstep(0.75, 1.0, t) * 0.6)
    for (bx, by, br) in blobs:
        c.circle(bx, by, br, None, shader=shade)
    # flat bottom
    for y in range(80, h):
        for x in range(w):
            i = y * w + x
            c.a[i] = 0.0
    data, _ = c.keyed_rgb(edge=rgb(160, 100, 140))
    write_tga(os.path.join(OUT, 'cloud.tga'), w, h, data)


def ground(name='ground.png', tint=None):
    """Dark foreground terrain; repeats every 648 pixels (see mountains_far)."""
    w, h, period = 664, 140, 648
    c = Canvas(w, h)

    def top(x):
        p = x / period * 2 * math.pi
        return 52 - (math.sin(p * 3 + 0.7) * 16 + math.sin(p * 7 + 2.1) * 9 + math.sin(p * 17) * 4)

    dark = ROCK_DARK if tint is None else tint[0]
    rim = ROCK_RIM if tint is None else tint[1]

    def col(x, y):
        t = top(x + 0.5)
        xx = x % period
        n = fbm(xx / 18.0, y / 14.0, seed=21, octaves=3, period_x=36)
        base = mix(mix(dark, ROCK_MID, 0.35), dark, clamp01((y - t) / 50.0))
        base = mix(base, rim, smoothstep(6, 0, y - t) * 0.85)
        return tuple(clamp01(base[i] + (n - 0.5) * 0.12) for i in range(3))
    c.heightfield(top, col)
    save_keyed_png(c, name)


def rock_pillar(name, w, h, from_top):
    c = Canvas(w, h)
    seed = 41 if from_top else 43

    def edge_l(t):
        return w * (0.5 - 0.44 * (0.2 + 0.8 * t)) + (fbm(t * 6, 1, seed) - 0.5) * 18

    def edge_r(t):
        return w * (0.5 + 0.42 * (0.2 + 0.8 * t)) + (fbm(t * 6, 5, seed) - 0.5) * 18
    pts = []
    steps = 40
    # t = 0 at the tip, 1 at the base; a pillar from the ground has its tip at the top
    for k in range(steps + 1):
        t = k / steps
        pts.append((edge_l(t), (h - 1) * t))
    for k in range(steps, -1, -1):
        t = k / steps
        pts.append((edge_r(t), (h - 1) * t))
    if from_top:
        pts = [(x, h - 1 - y) for (x, y) in pts]

    def shade(x, y):
        n = fbm(x / 14.0, y / 22.0, seed, 4)
        u = x / w
        light = clamp01(1.2 - u * 1.3)
        base = mix(ROCK_DARK, ROCK_MID, light * 0.8 + (n - 0.5) * 0.5)
        strata = 0.5 + 0.5 * math.sin(y / 9.0 + n * 6)
        base = mix(base, ROCK_DARK, strata * 0.25)
        return base
    c.polygon(pts, None, shader=shade)
    # warm rim light on the right-hand edge (the sunset side)
    for y in range(h):
        row = [x for x in range(w) if c.a[y * w + x] > 0.5]
        if row:
            xr = row[-1]
            for k in range(4):
                c.add(xr - k, y, ROCK_RIM, 0.55 * (1 - k / 4))
    c.outline(INK, 1)
    save_keyed_png(c, name)


def rock_float():
    w, h = 160, 110
    c = Canvas(w, h)
    pts = []
    for k in range(36):
        a = k / 36 * 2 * math.pi
        rr = 1.0 + (fbm(math.cos(a) * 2 + 3, math.sin(a) * 2 + 3, 51) - 0.5) * 0.5
        ry = 0.75 if math.sin(a) < 0 else 1.0  # flatter top, deeper keel
        pts.append((80 + math.cos(a) * 70 * rr, 50 + math.sin(a) * 40 * rr * ry))

    def shade(x, y):
        n = fbm(x / 12.0, y / 12.0, 52, 4)
        top = clamp01(1.0 - (y - 15) / 60.0)
        base = mix(ROCK_DARK, ROCK_MID, top * 0.9 + (n - 0.5) * 0.5)
        return base
    c.polygon(pts, None, shader=shade)
    # grassy glowing top edge in teal
    for x in range(w):
        col = [y for y in range(h) if c.a[y * w + x] > 0.5]
        if col:
            yt = col[0]
            for k in range(3):
                c.put(x, yt + k, mix(TEAL, ROCK_MID, k / 3))
    c.outline(INK, 1)
    save_keyed_png(c, 'rock_float.png')


def crystal():
    w, h = 48, 72
    c = Canvas(w, h)
    shards = [((24, 4), (32, 30), (26, 70), (16, 30)), ((10, 26), (18, 40), (18, 70), (6, 44)),
              ((38, 22), (44, 44), (34, 70), (30, 40))]
    for k, s in enumerate(shards):
        c.polygon(list(s), None, shader=lambda x, y, k=k: mix(rgb(150, 246, 236), TEAL, clamp01(y / 70 + k * 0.15)))
        # facet line
        c.line(s[0][0], s[0][1], s[2][0], s[2][1], 1.2, rgb(30, 120, 130), 0.8)
    c.outline(INK, 1)
    save_keyed_png(c, 'crystal.png')


def beacon():
    c = Canvas(16, 16, (0, 0, 0, 1))
    c.glow(8, 8, 8, rgb(250, 60, 50), 1.0, 1.6)
    c.glow(8, 8, 3, rgb(250, 220, 180), 0.9, 1.0)
    save_opaque_png(c, 'beacon.png')


def tuft():
    """Small ground decoration: dark spiky plants with teal tips."""
    w, h = 44, 28
    c = Canvas(w, h)
    for k in range(7):
        x = 4 + k * 6 + rand01(k, 3) * 3
        top = 4 + rand01(k, 4) * 14
        lean = (rand01(k, 5) - 0.5) * 8
        c.polygon([(x - 2.5, h), (x + 2.5, h), (x + lean, top)], ROCK_DARK)
        c.circle(x + lean, top + 1, 1.8, TEAL)
    save_keyed_png(c, 'tuft.png')


# ---------------------------------------------------------------- the player and its shots

def ship():
    w, h = 104, 48
    c = Canvas(w, h)
    # flame behind the engine
    c.polygon([(0, 21), (13, 15), (13, 29)], rgb(246, 150, 40))
    c.polygon([(4, 21), (13, 18), (13, 26)], rgb(246, 230, 140))
    # upper swept wing
    c.polygon([(26, 16), (40, 2), (54, 2), (56, 16)], None,
              shader=lambda x, y: mix(HULL_SHADE, rgb(150, 170, 190), y / 16))
    c.polygon([(40, 2), (54, 2), (53, 5), (41, 5)], TEAL)
    # under-slung cannon along the bottom edge, on a pylon
    c.polygon([(48, 30), (64, 30), (60, 38), (50, 38)], rgb(60, 70, 92))
    c.polygon([(40, 36), (92, 38), (92, 45), (40, 45)], rgb(70, 80, 100))
    c.polygon([(86, 38), (96, 39), (96, 44), (86, 45)], rgb(170, 180, 190))
    c.polygon([(44, 40), (84, 40), (84, 42), (44, 42)], rgb(40, 46, 60))
    # main hull: a wedge with its nose to the right
    hull = [(10, 14), (34, 10), (72, 12), (102, 24), (72, 33), (34, 36), (10, 32)]

    def hull_shade(x, y):
        t = clamp01((y - 10) / 26.0)
        col = mix(HULL, HULL_SHADE, smoothstep(0.35, 1.0, t))
        return col
    c.polygon(hull, None, shader=hull_shade)
    # accent stripe
    c.polygon([(20, 24), (88, 24), (84, 27), (22, 27)], TEAL)
    # engine block
    c.polygon([(8, 13), (22, 13), (22, 33), (8, 33)], rgb(80, 96, 120))
    c.polygon([(9, 16), (13, 16), (13, 30), (9, 30)], rgb(40, 44, 60))
    # canopy
    c.ellipse(68, 19, 13, 5.5, None, shader=lambda x, y: mix(rgb(150, 240, 250), rgb(30, 120, 170), clamp01((y - 14) / 10)))
    c.ellipse(64, 17, 4, 1.5, rgb(236, 246, 246))
    c.outline(INK, 1)
    save_keyed_png(c, 'ship.png')


def shot():
    w, h = 40, 12
    c = Canvas(w, h, (0, 0, 0, 1))
    for x in range(w):
        for y in range(h):
            t = x / (w - 1)
            core = math.exp(-((y - 5.5) / (1.2 + 2.2 * t)) ** 2) * smoothstep(0, 0.5, t)
            halo = math.exp(-((y - 5.5) / 4.0) ** 2) * t * 0.5
            c.add(x, y, rgb(90, 220, 250), halo + core * 0.6)
            c.add(x, y, rgb(200, 246, 246), core * 0.6 * t)
    save_opaque_png(c, 'shot.png')


def explosion():
    s = 72
    c = Canvas(s, s, (0, 0, 0, 1))
    for y in range(s):
        for x in range(s):
            dx, dy = (x + 0.5 - 36) / 36, (y + 0.5 - 36) / 36
            d = math.hypot(dx, dy)
            n = fbm(x / 9.0, y / 9.0, 61, 4)
            v = clamp01(1.15 - d * (0.8 + n * 0.9))
            if v <= 0:
                continue
            col = mix(rgb(170, 40, 20), rgb(246, 150, 40), smoothstep(0.0, 0.5, v))
            col = mix(col, rgb(246, 240, 190), smoothstep(0.55, 0.95, v))
            c.add(x, y, col, min(1.0, v * 1.6))
    save_opaque_png(c, 'explosion.png')


# ---------------------------------------------------------------- enemies and their fire

def enemy_dart():
    w, h = 72, 48
    c = Canvas(w, h)
    # fins
    c.polygon([(40, 16), (64, 2), (70, 4), (56, 20)], ENEMY_DARK)
    c.polygon([(40, 32), (64, 46), (70, 44), (56, 28)], ENEMY_DARK)
    body = [(2, 24), (22, 12), (58, 14), (68, 24), (58, 34), (22, 36)]
    c.polygon(body, None, shader=lambda x, y: mix(ENEMY_LIGHT, ENEMY, smoothstep(12, 30, y)) if y < 30 else mix(ENEMY, ENEMY_DARK, (y - 30) / 6))
    c.polygon([(62, 18), (70, 21), (70, 27), (62, 30)], rgb(246, 150, 60))
    c.ellipse(24, 23, 7, 5, EYE)
    c.ellipse(22, 23, 3, 3, INK)
    c.outline(INK, 1)
    save_keyed_png(c, 'enemy_dart.png')


def enemy_hunter():
    s = 64
    c = Canvas(s, s)
    for k in range(8):
        a = k / 8 * 2 * math.pi + 0.2
        tip = (32 + math.cos(a) * 31, 32 + math.sin(a) * 31)
        l = (32 + math.cos(a - 0.3) * 18, 32 + math.sin(a - 0.3) * 18)
        r = (32 + math.cos(a + 0.3) * 18, 32 + math.sin(a + 0.3) * 18)
        c.polygon([l, tip, r], ENEMY_DARK)
    c.circle(32, 32, 21, None, shader=lambda x, y: mix(ENEMY_LIGHT, ENEMY_DARK, clamp01(((x - 24) ** 2 + (y - 22) ** 2) ** 0.5 / 34)))
    c.circle(32, 32, 11, EYE)
    c.circle(30, 32, 5.5, INK)
    c.circle(28, 29, 2, rgb(246, 246, 220))
    c.outline(INK, 1)
    save_keyed_png(c, 'enemy_hunter.png')


def enemy_bomber():
    w, h = 96, 56
    c = Canvas(w, h)
    c.polygon([(30, 14), (56, 0), (76, 0), (70, 16)], ENEMY_DARK)
    hull = [(4, 26), (18, 12), (80, 12), (94, 24), (88, 40), (14, 42)]
    c.polygon(hull, None, shader=lambda x, y: mix(ENEMY_LIGHT, ENEMY_DARK, clamp01((y - 12) / 30)))
    # bomb bay
    c.polygon([(34, 40), (66, 40), (62, 52), (38, 52)], rgb(60, 20, 40))
    c.circle(50, 47, 4, rgb(246, 120, 60))
    # windows
    for k in range(4):
        c.ellipse(22 + k * 12, 24, 3.5, 3, EYE)
    c.polygon([(88, 20), (95, 23), (95, 29), (88, 32)], rgb(246, 150, 60))
    c.outline(INK, 1)
    save_keyed_png(c, 'enemy_bomber.png')


def turret():
    w, h = 72, 56
    c = Canvas(w, h)
    # barrel aimed up and to the left
    c.line(34, 30, 8, 6, 7, rgb(70, 60, 84))
    c.line(34, 30, 10, 8, 3, rgb(150, 130, 160))
    c.polygon([(6, 56), (14, 30), (58, 30), (66, 56)], ROCK_MID)
    c.ellipse(36, 32, 20, 14, None, shader=lambda x, y: mix(ENEMY_LIGHT, ENEMY_DARK, clamp01((y - 18) / 20)))
    c.circle(36, 30, 5, EYE)
    c.circle(35, 30, 2, INK)
    for k in range(5):
        c.polygon([(10 + k * 12, 56), (14 + k * 12, 46), (18 + k * 12, 56)], ROCK_DARK)
    c.outline(INK, 1)
    save_keyed_png(c, 'turret.png')


def asteroid():
    s = 80
    c = Canvas(s, s)
    pts = []
    for k in range(40):
        a = k / 40 * 2 * math.pi
        rr = 34 * (1 + (fbm(math.cos(a) * 1.8 + 9, math.sin(a) * 1.8 + 9, 71) - 0.5) * 0.45)
        pts.append((40 + math.cos(a) * rr, 40 + math.sin(a) * rr))

    def shade(x, y):
        n = fbm(x / 10.0, y / 10.0, 72, 4)
        lit = clamp01(1.0 - math.hypot(x - 28, y - 26) / 55)
        return mix(rgb(44, 36, 40), rgb(150, 120, 110), lit * 0.9 + (n - 0.5) * 0.4)
    c.polygon(pts, None, shader=shade)
    for (x, y, r) in [(50, 30, 7), (30, 50, 5), (54, 54, 4), (26, 28, 3.5)]:
        c.circle(x, y, r, rgb(60, 48, 52), 0.85)
        c.circle(x - 1, y - 1, r * 0.6, rgb(40, 32, 36), 0.8)
    c.outline(INK, 1)
    save_keyed_png(c, 'asteroid.png')


def mine():
    s = 40
    c = Canvas(s, s)
    for k in range(10):
        a = k / 10 * 2 * math.pi
        c.line(20, 20, 20 + math.cos(a) * 19, 20 + math.sin(a) * 19, 3, rgb(110, 70, 150))
    c.circle(20, 20, 12, None, shader=lambda x, y: mix(rgb(190, 140, 230), rgb(60, 30, 90), clamp01(math.hypot(x - 16, y - 15) / 18)))
    c.circle(20, 20, 4, rgb(246, 110, 200))
    c.outline(INK, 1)
    save_keyed_png(c, 'debris.png')


def bolt():
    w, h = 28, 12
    c = Canvas(w, h, (0, 0, 0, 1))
    for x in range(w):
        for y in range(h):
            t = 1 - x / (w - 1)  # bright head on the left: it flies left
            core = math.exp(-((y - 5.5) / (1.0 + 2.0 * t)) ** 2) * smoothstep(0, 0.6, t)
            c.add(x, y, rgb(246, 70, 120), core + 0.3 * t * math.exp(-((y - 5.5) / 4) ** 2))
            c.add(x, y, rgb(246, 200, 210), core * 0.5 * t)
    save_opaque_png(c, 'bolt.png')


def flak():
    s = 18
    c = Canvas(s, s, (0, 0, 0, 1))
    c.glow(9, 9, 9, rgb(246, 130, 40), 1.0, 1.4)
    c.glow(9, 9, 4, rgb(246, 240, 170), 0.9, 1.0)
    save_opaque_png(c, 'flak.png')


def bomb():
    w, h = 20, 24
    c = Canvas(w, h)
    c.polygon([(4, 2), (16, 2), (13, 8), (7, 8)], rgb(80, 60, 90))
    c.ellipse(10, 14, 7, 9, None, shader=lambda x, y: mix(rgb(120, 100, 130), rgb(40, 30, 50), clamp01(math.hypot(x - 7, y - 10) / 12)))
    c.circle(10, 21, 3, rgb(246, 70, 60))
    c.outline(INK, 1)
    save_keyed_png(c, 'bomb.png')


def carrier():
    w, h = 208, 104
    c = Canvas(w, h)
    c.polygon([(60, 22), (110, 0), (160, 0), (150, 24)], ENEMY_DARK)
    c.polygon([(60, 82), (110, 104), (160, 104), (150, 80)], ENEMY_DARK)
    hull = [(4, 52), (30, 24), (180, 20), (204, 40), (204, 64), (180, 84), (30, 80)]
    c.polygon(hull, None, shader=lambda x, y: mix(ENEMY_LIGHT, ENEMY_DARK, clamp01((y - 20) / 64 + (fbm(x / 20, y / 20, 81) - 0.5) * 0.3)))
    # launch bay at the front
    c.polygon([(8, 44), (40, 40), (40, 64), (8, 60)], rgb(40, 10, 30))
    c.ellipse(14, 52, 4, 8, rgb(246, 120, 60))
    for k in range(6):
        c.ellipse(60 + k * 20, 36, 5, 3.5, EYE)
    c.polygon([(196, 40), (206, 44), (206, 60), (196, 64)], rgb(246, 150, 60))
    c.outline(INK, 1)
    save_keyed_png(c, 'carrier.png')


def bonus():
    s = 40
    c = Canvas(s, s)
    c.circle(20, 20, 18, None, shader=lambda x, y: mix(rgb(200, 246, 150), rgb(40, 150, 70), clamp01(math.hypot(x - 14, y - 13) / 26)))
    c.polygon([(17, 9), (23, 9), (23, 17), (31, 17), (31, 23), (23, 23), (23, 31), (17, 31), (17, 23), (9, 23), (9, 17), (17, 17)],
              rgb(246, 246, 236))
    c.outline(INK, 1)
    save_keyed_png(c, 'bonus.png')


# ---------------------------------------------------------------- interface pictures

def bevel_text(c, x, y, s, scale, top, bottom, shadow=INK, font=None):
    """Text with a dark drop shadow and a vertical gradient fill."""
    h = 7 * scale
    for d in range(1, max(2, scale // 2) + 1):
        c.text(x + d, y + d, s, scale, shadow, font=font)
    c.text(x, y, s, scale, None, font=font, shader=lambda px, py: mix(top, bottom, clamp01((py - y) / h)))


def panel(w, h, border=TEAL, fill=PANEL, alpha=1.0):
    c = Canvas(w, h)
    r = 10
    pts = []
    for k in range(4):
        cx, cy = [(w - r - 1, r), (w - r - 1, h - r - 1), (r, h - r - 1), (r, r)][k]
        for j in range(7):
            a = -math.pi / 2 + k * math.pi / 2 + j / 6 * math.pi / 2
            pts.append((cx + 0.5 + math.cos(a) * r, cy + 0.5 + math.sin(a) * r))
    c.polygon(pts, border, alpha)
    inner = []
    for k in range(4):
        cx, cy = [(w - r - 1, r), (w - r - 1, h - r - 1), (r, h - r - 1), (r, r)][k]
        for j in range(7):
            a = -math.pi / 2 + k * math.pi / 2 + j / 6 * math.pi / 2
            inner.append((cx + 0.5 + math.cos(a) * (r - 3), cy + 0.5 + math.sin(a) * (r - 3)))
    c.polygon(inner, None, alpha, shader=lambda x, y: mix(mix(fill, (1, 1, 1), 0.06), fill, y / h))
    return c


def button(name, label, accent):
    w, h = 120, 40
    c = panel(w, h, border=accent)
    tw = text_width(label, 3)
    bevel_text(c, (w - tw) // 2, 10, label, 3, rgb(246, 240, 220), accent)
    save_keyed_png(c, name)


def hud_panel():
    w, h = 176, 56
    c = panel(w, h, border=TEAL)
    bevel_text(c, 16, 14, 'SHIELD', 4, rgb(200, 246, 240), TEAL)
    save_keyed_png(c, 'hud.png')


def top_bar():
    w, h = 1280, 60
    c = Canvas(w, h)
    for y in range(h):
        col = mix(rgb(10, 8, 24), rgb(26, 20, 52), y / h)
        for x in range(w):
            c.put(x, y, col)
    for x in range(w):
        c.put(x, h - 2, mix(TEAL, rgb(60, 40, 90), abs(x - 640) / 800))
        c.put(x, h - 1, rgb(14, 10, 28))
    save_keyed_png(c, 'topbar.png', with_alpha=False)


def banner(name, w, h, lines, accent):
    c = panel(w, h, border=accent)
    y = (h - sum(l[1] * 7 + 16 for l in lines) + 16) // 2
    for (text, scale, top, bottom) in lines:
        tw = text_width(text, scale)
        bevel_text(c, (w - tw) // 2, y, text, scale, top, bottom)
        y += scale * 7 + 16
    save_keyed_png(c, name)


LOGO_FONT = dict(FONT)
LOGO_FONT.update({
    'o': [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    'r': [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    'i': ["#", ".", "#", "#", "#", "#", "#"],
    'x': [".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
})


def logo():
    w, h = 720, 230
    c = Canvas(w, h)
    word, scale = 'orBix', 22
    tw = text_width(word, scale, LOGO_FONT)
    x0, y0 = (w - tw) // 2, 10
    # blocky letters, each cell a bevelled tile, with a deep extrusion toward the lower right
    cells = []
    cx = x0
    for ch in word:
        g = LOGO_FONT[ch]
        for gy, row in enumerate(g):
            for gx, bit in enumerate(row):
                if bit == '#':
                    cells.append((cx + gx * scale, y0 + gy * scale))
        cx += (len(g[0]) + 1) * scale
    for d in range(10, 0, -1):
        col = mix(rgb(60, 20, 70), rgb(120, 40, 90), d / 10)
        for (x, y) in cells:
            c.polygon([(x + d, y + d), (x + scale + d, y + d), (x + scale + d, y + scale + d), (x + d, y + scale + d)], col)
    for (x, y) in cells:
        def fill(px, py, x=x, y=y):
            t = clamp01((py - y0) / (7 * scale))
            base = mix(rgb(150, 246, 236), rgb(246, 170, 70), t)
            return base
        c.polygon([(x, y), (x + scale, y), (x + scale, y + scale), (x, y + scale)], None, shader=fill)
        c.polygon([(x, y), (x + scale, y), (x + scale - 4, y + 4), (x + 4, y + 4)], rgb(246, 246, 230), 0.55)
        c.polygon([(x + 4, y + scale - 4), (x + scale - 4, y + scale - 4), (x + scale, y + scale), (x, y + scale)], rgb(90, 40, 80), 0.45)
    tag = 'HORIZONTAL SHOOTER'
    tw = text_width(tag, 3)
    bevel_text(c, (w - tw) // 2, h - 30, tag, 3, rgb(246, 226, 190), AMBER)
    save_keyed_png(c, 'logo.png')


def cursor():
    s = 24
    c = Canvas(s, s)
    c.polygon([(1, 1), (20, 10), (11, 12), (8, 21)], AMBER)
    c.polygon([(3, 3), (15, 9), (10, 10), (8, 15)], rgb(246, 230, 160))
    c.outline(INK, 1)
    save_keyed_png(c, 'cursor.png')


def marker():
    c = Canvas(2, 2)
    save_keyed_png(c, 'marker.png')


def portal(name, inner, outer):
    w, h = 160, 260
    c = Canvas(w, h, (0, 0, 0, 1))
    for y in range(h):
        for x in range(w):
            dx, dy = (x + 0.5 - 80) / 70, (y + 0.5 - 130) / 120
            d = math.hypot(dx, dy)
            ring = math.exp(-((d - 0.85) / 0.08) ** 2)
            swirl = fbm(math.atan2(dy, dx) * 2 + d * 6, d * 4, 91, 3)
            inside = smoothstep(0.9, 0.2, d) * (0.25 + 0.5 * swirl)
            c.add(x, y, outer, ring * 1.2)
            c.add(x, y, inner, inside)
    save_opaque_png(c, name)


def main(out):
    global OUT
    OUT = out
    os.makedirs(out, exist_ok=True)
    jobs = [sky, nebula_sky, planet, sun_glow, star, mountains_far, cloud,
            lambda: ground('ground.png'),
            lambda: ground('ground_nebula.png', (rgb(20, 22, 44), rgb(90, 200, 220))),
            lambda: rock_pillar('rock_up.png', 100, 320, False),
            lambda: rock_pillar('rock_down.png', 100, 300, True),
            rock_float, crystal, beacon, tuft, ship, shot, explosion, enemy_dart, enemy_hunter,
            enemy_bomber, turret, asteroid, mine, bolt, flak, bomb, carrier, bonus,
            lambda: button('btn_title.png', 'TITLE', TEAL),
            lambda: button('btn_warp.png', 'WARP', AMBER),
            lambda: button('btn_quit.png', 'QUIT', rgb(236, 90, 110)),
            hud_panel, top_bar,
            lambda: banner('banner_intro.png', 640, 170,
                           [('SECTOR 1', 8, rgb(246, 236, 200), AMBER),
                            ('AMBER REACH - GET READY', 3, rgb(200, 246, 240), TEAL)], AMBER),
            lambda: banner('banner_nebula.png', 640, 170,
                           [('SECTOR 2', 8, rgb(220, 246, 246), TEAL),
                            ('THE DRIFT - SURVIVE', 3, rgb(246, 220, 236), rgb(236, 110, 170))], TEAL),
            lambda: banner('banner_over.png', 640, 400,
                           [('GAME', 12, rgb(246, 200, 200), rgb(236, 70, 90)),
                            ('OVER', 12, rgb(246, 200, 200), rgb(236, 70, 90)),
                            ('RETURNING TO BASE', 3, rgb(246, 236, 200), AMBER)], rgb(236, 70, 90)),
            logo, cursor, marker,
            lambda: portal('portal.png', rgb(90, 200, 250), rgb(120, 246, 240)),
            lambda: portal('portal_home.png', rgb(250, 170, 80), rgb(246, 220, 140))]
    only = set(sys.argv[2:])
    for job in jobs:
        name = getattr(job, '__name__', '')
        if only and name not in only:
            continue
        job()


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'GFX'))
