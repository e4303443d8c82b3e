"""Draws the first screen of a level file the way the engine lays it out, for a quick look
without the engine: every live object at its design position and size, layer by layer,
with white as the transparent colour, object transparency, shadows, reflections and the
"5x2" added-light effect. Also prints how many objects are live, which sets the pace of the
engine's ticker (the intro banner shows for about 101000 / live frames).

    python3 mockup.py LEVELS/LEVEL1.dll /tmp/level1.png [scroll]
"""
import os
import sys

from raster import read_picture, write_png

from object_codes import POOLED
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..')
W, H = 1280, 800


def read_lines(path):
    return open(path, 'rb').read().decode('ascii').split('\r\n')


def catalogue():
    names = [n for n in read_lines(os.path.join(ROOT, '_DATA', 'types.txt')) if n]
    gfx = read_lines(os.path.join(ROOT, '_DATA', 'gfxlist.txt'))
    pictures = [gfx[k + 2] for k in range(0, len(gfx) - 8, 9)]
    types = []
    for i, n in enumerate(names):
        lines = read_lines(os.path.join(ROOT, 'TYPES', n + '.dll'))
        d = {lines[k]: lines[k + 1] for k in range(0, len(lines) - 1, 2)}
        d['name'] = n
        d['picture'] = pictures[i] if i < len(pictures) else None
        types.append(d)
    return types


def num(d, key):
    try:
        return float(d.get(key, '0') or 0)
    except ValueError:
        return 0.0


def main():
    level, out = sys.argv[1], sys.argv[2]
    scroll = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    types = catalogue()
    lines = read_lines(os.path.join(ROOT, level) if not os.path.isabs(level) else level)
    objs, k = [], 0
    while k < len(lines) and lines[k] == 'TILE':
        t, x, y, w, h, layer = (int(v) for v in lines[k + 1:k + 7])
        objs.append((t, x, y, w, h, layer))
        k += 7
    live = [o for o in objs if int(num(types[o[0]], 'worldFTileID')) not in POOLED]
    print('%s: %d objects, %d live at the start, top layer %d' % (level, len(objs), len(live), max(o[5] for o in objs)))
    print('  intro about %.1f s, return after death about %.1f s (at 60 frames a second)' % (
        101000 / len(live) / 60, 200000 / len(live) / 60))
    top = max(o[5] for o in objs)
    fb = bytearray(W * H * 3)
    cache = {}

    def picture(name):
        if name not in cache:
            cache[name] = read_picture(os.path.join(ROOT, 'GFX', name))
        return cache[name]

    def draw(pic, ox, oy, w, h, alpha, mode):
        pw, ph, data = pic
        a = alpha / 255.0
        for yy in range(max(0, oy), min(H, oy + h)):
            sy = (yy - oy) * ph // h
            for xx in range(max(0, ox), min(W, ox + w)):
                sx = (xx - ox) * pw // w
                i = (sy * pw + sx) * 3
                s = data[i:i + 3]
                if s == b'\xff\xff\xff':
                    continue
                j = (yy * W + xx) * 3
                for c in range(3):
                    d = fb[j + c]
                    if mode == 'add':
                        v = s[c] * a + d
                    elif mode == 'shadow':
                        v = s[c] * (1 - a) + d * d / 255.0
                    elif mode == 'reflect':
                        v = s[c] * (1 - a) + d * a
                    else:
                        v = s[c] * a + d * (1 - a)
                    fb[j + c] = min(255, int(v))

    per_layer_step = -1 * (top + 1)   # world scroll per frame on layer 1
    for layer in range(top + 1):
        for (t, x, y, w, h, lay) in objs:
            if lay != layer:
                continue
            d = types[t]
            if int(num(d, 'worldFTileID')) in POOLED or d['picture'] is None:
                continue
            if num(d, 'worldFStretch'):
                x, y, w, h = 0, 0, W, H
            elif scroll and lay and int(num(d, 'worldFTilePlayerID')) == 0:
                x += int(per_layer_step * lay * scroll)
            if x >= W or x + w <= 0 or y >= H or y + h <= 0:
                continue
            pic = picture(d['picture'])
            alpha = int(num(d, 'worldFTileTransparency'))
            if num(d, 'worldFTileShadow'):
                draw(pic, x + int(num(d, 'worldFTileShadowOffsetX')), y + int(num(d, 'worldFTileShadowOffsetY')),
                     w, h, alpha - int(num(d, 'worldFTileShadow')), 'shadow')
            if num(d, 'worldFTileReflection'):
                draw(pic, x, y, w + 4, h + 4, alpha - int(num(d, 'worldFTileReflection')), 'reflect')
            mode = 'add' if d.get('postEFFECT', '') == '5x2' else 'blend'
            draw(pic, x, y, w, h, alpha, mode)
    write_png(out, W, H, bytes(fb))


if __name__ == '__main__':
    main()
