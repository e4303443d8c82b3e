"""A small software canvas and picture writers (PNG, BMP, TGA), Python standard library only.

Colours are floats 0..1. A canvas keeps straight (not premultiplied) RGBA per pixel.
Shapes are anti-aliased by coverage: polygons by sub-scanlines, round shapes by distance.
"""
import math
import struct
import zlib


def clamp01(v):
    return 0.0 if v < 0.0 else (1.0 if v > 1.0 else v)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def rgb(r, g, b):
    """Colour from 0..255 components."""
    return (r / 255.0, g / 255.0, b / 255.0)


def smoothstep(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


# ---------------------------------------------------------------- noise

def _hash(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 1442695041) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, y, seed=0, period_x=None):
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    ux, uy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    ix1 = ix + 1
    if period_x:
        ix, ix1 = ix % period_x, ix1 % period_x
    a = _hash(ix, iy, seed)
    b = _hash(ix1, iy, seed)
    c = _hash(ix, iy + 1, seed)
    d = _hash(ix1, iy + 1, seed)
    return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy


def fbm(x, y, seed=0, octaves=4, period_x=None):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        px = period_x * (1 << o) if period_x else None
        total += value_noise(x, y, seed + o * 17, px) * amp
        norm += amp
        amp *= 0.5
        x *= 2.0
        y *= 2.0
    return total / norm


def rand01(i, seed=0):
    return _hash(i, 7, seed)


# ---------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, w, h, fill=(0.0, 0.0, 0.0, 0.0)):
        self.w, self.h = w, h
        n = w * h
        self.r = [fill[0]] * n
        self.g = [fill[1]] * n
        self.b = [fill[2]] * n
        self.a = [fill[3]] * n

    # -- pixel access
    def put(self, x, y, col, alpha=1.0):
        """Composite colour col (r, g, b) with coverage alpha over the pixel (straight alpha)."""
        if alpha <= 0.0 or x < 0 or y < 0 or x >= self.w or y >= self.h:
            return
        i = y * self.w + x
        if alpha >= 1.0:
            self.r[i], self.g[i], self.b[i], self.a[i] = col[0], col[1], col[2], 1.0
            return
        da = self.a[i]
        oa = alpha + da * (1.0 - alpha)
        if oa <= 0.0:
            return
        k = da * (1.0 - alpha)
        self.r[i] = (col[0] * alpha + self.r[i] * k) / oa
        self.g[i] = (col[1] * alpha + self.g[i] * k) / oa
        self.b[i] = (col[2] * alpha + self.b[i] * k) / oa
        self.a[i] = oa

    def add(self, x, y, col, amount):
        """Add light to the colour of an existing pixel (alpha unchanged)."""
        if x < 0 or y < 0 or x >= self.w or y >= self.h:
            return
        i = y * self.w + x
        self.r[i] = min(1.0, self.r[i] + col[0] * amount)
        self.g[i] = min(1.0, self.g[i] + col[1] * amount)
        self.b[i] = min(1.0, self.b[i] + col[2] * amount)

    def get(self, x, y):
        i = y * self.w + x
        return (self.r[i], self.g[i], self.b[i], self.a[i])

    # -- fills
    def vgradient(self, stops, y0=0, y1=None):
        """stops: list of (t, colour) with t from 0 (top) to 1 (bottom)."""
        y1 = self.h if y1 is None else y1
        for y in range(y0, y1):
            t = (y - y0) / max(1, (y1 - y0 - 1))
            col = sample_stops(stops, t)
            for x in range(self.w):
                self.put(x, y, col)

    def shade_rect(self, x0, y0, x1, y1, shader):
        """shader(x, y) -> (colour, alpha) or None, for every pixel of the rectangle."""
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                res = shader(x, y)
                if res:
                    self.put(x, y, res[0], res[1])

    # -- shapes
    def polygon(self, pts, col, alpha=1.0, shader=None, sub=4):
        """Filled polygon (even-odd), anti-aliased. shader(x, y) -> colour overrides col."""
        ys = [p[1] for p in pts]
        ymin = max(0, int(math.floor(min(ys))))
        ymax = min(self.h - 1, int(math.ceil(max(ys))))
        n = len(pts)
        edges = []
        for i in range(n):
            x0, y0 = pts[i]
            x1, y1 = pts[(i + 1) % n]
            if y0 != y1:
                edges.append((x0, y0, x1, y1))
        for y in range(ymin, ymax + 1):
            cov = {}
            for s in range(sub):
                sy = y + (s + 0.5) / sub
                xs = []
                for (x0, y0, x1, y1) in edges:
                    if (y0 <= sy < y1) or (y1 <= sy < y0):
                        xs.append(x0 + (sy - y0) * (x1 - x0) / (y1 - y0))
                xs.sort()
                for k in range(0, len(xs) - 1, 2):
                    a, b = xs[k], xs[k + 1]
                    if b <= a:
                        continue
                    ia, ib = int(math.floor(a)), int(math.floor(b))
                    if ia == ib:
                        cov[ia] = cov.get(ia, 0.0) + (b - a) / sub
                        continue
                    cov[ia] = cov.get(ia, 0.0) + (ia + 1 - a) / sub
                    for xx in range(ia + 1, ib):
                        cov[xx] = cov.get(xx, 0.0) + 1.0 / sub
                    cov[ib] = cov.get(ib, 0.0) + (b - ib) / sub
            for x, c in cov.items():
                if 0 <= x < self.w:
                    colr = shader(x, y) if shader else col
                    self.put(x, y, colr, min(1.0, c) * alpha)

    def ellipse(self, cx, cy, rx, ry, col, alpha=1.0, shader=None):
        x0, x1 = int(cx - rx - 2), int(cx + rx + 2)
        y0, y1 = int(cy - ry - 2), int(cy + ry + 2)
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                dx = (x + 0.5 - cx) / rx
                dy = (y + 0.5 - cy) / ry
                d = math.sqrt(dx * dx + dy * dy)
                # distance to the edge in pixels, roughly
                edge = (1.0 - d) * min(rx, ry)
                c = clamp01(edge + 0.5)
                if c > 0:
                    colr = shader(x, y) if shader else col
                    self.put(x, y, colr, c * alpha)

    def circle(self, cx, cy, r, col, alpha=1.0, shader=None):
        self.ellipse(cx, cy, r, r, col, alpha, shader)

    def glow(self, cx, cy, r, col, strength=1.0, power=2.0):
        """Additive radial light."""
        for y in range(max(0, int(cy - r)), min(self.h, int(cy + r) + 1)):
            for x in range(max(0, int(cx - r)), min(self.w, int(cx + r) + 1)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / r
                if d < 1.0:
                    self.add(x, y, col, strength * (1.0 - d) ** power)

    def line(self, x0, y0, x1, y1, width, col, alpha=1.0):
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln * width / 2, dx / ln * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], col, alpha)

    def heightfield(self, top, col_fn, y_bottom=None):
        """Fill every column x from top(x) (float, anti-aliased) down to y_bottom with col_fn(x, y)."""
        yb = self.h if y_bottom is None else y_bottom
        for x in range(self.w):
            t = top(x + 0.5)
            ys = int(math.floor(t))
            for y in range(max(0, ys), yb):
                c = clamp01(y + 1 - t) if y == ys else 1.0
                self.put(x, y, col_fn(x, y), c)

    def outline(self, col, width=1):
        """Adds an outline of col around everything opaque, behind it."""
        src = self.a[:]
        w, h = self.w, self.h
        for y in range(h):
            for x in range(w):
                i = y * w + x
                if src[i] >= 0.5:
                    continue
                best = 0.0
                for dy in range(-width, width + 1):
                    yy = y + dy
                    if yy < 0 or yy >= h:
                        continue
                    for dx in range(-width, width + 1):
                        xx = x + dx
                        if 0 <= xx < w and dx * dx + dy * dy <= width * width + 1:
                            v = src[yy * w + xx]
                            if v > best:
                                best = v
                if best > 0.0:
                    # put the outline under the existing partial pixel
                    r, g, b, a = self.r[i], self.g[i], self.b[i], self.a[i]
                    self.r[i], self.g[i], self.b[i], self.a[i] = col[0], col[1], col[2], min(1.0, best)
                    if a > 0:
                        self.put(x, y, (r, g, b), a)

    def blit(self, other, ox, oy, alpha=1.0):
        for y in range(other.h):
            for x in range(other.w):
                r, g, b, a = other.get(x, y)
                if a > 0:
                    self.put(ox + x, oy + y, (r, g, b), a * alpha)

    def text(self, x, y, s, scale, col, font=None, spacing=1, shader=None):
        font = font or FONT
        cx = x
        for ch in s:
            glyph = font.get(ch, font.get(ch.upper()))
            if glyph is None:
                cx += 4 * scale
                continue
            gw = len(glyph[0])
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == '#':
                        for yy in range(scale):
                            for xx in range(scale):
                                px, py = cx + gx * scale + xx, y + gy * scale + yy
                                colr = shader(px, py) if shader else col
                                self.put(px, py, colr)
            cx += (gw + spacing) * scale
        return cx

    # -- output helpers
    def keyed_rgb(self, edge=(0.08, 0.06, 0.12), cap=246):
        """RGB bytes for a picture that is drawn with white as the transparent key colour:
        transparent pixels become pure white, half-covered edge pixels are mixed toward a dark
        edge colour, and no opaque pixel comes near white (so 15/16-bit screens keep it too)."""
        out = bytearray()
        alpha = bytearray()
        for i in range(self.w * self.h):
            a = self.a[i]
            if a < 0.5:
                out += b'\xff\xff\xff'
                alpha.append(0)
                continue
            t = (a - 0.5) * 2.0
            r = self.r[i] * t + edge[0] * (1 - t)
            g = self.g[i] * t + edge[1] * (1 - t)
            b = self.b[i] * t + edge[2] * (1 - t)
            out += bytes((min(cap, int(r * 255 + 0.5)), min(cap, int(g * 255 + 0.5)), min(cap, int(b * 255 + 0.5))))
            alpha.append(255)
        return bytes(out), bytes(alpha)

    def opaque_rgb(self, background=(0, 0, 0), cap=246):
        out = bytearray()
        for i in range(self.w * self.h):
            a = self.a[i]
            r = self.r[i] * a + background[0] * (1 - a)
            g = self.g[i] * a + background[1] * (1 - a)
            b = self.b[i] * a + background[2] * (1 - a)
            out += bytes((min(cap, int(r * 255 + 0.5)), min(cap, int(g * 255 + 0.5)), min(cap, int(b * 255 + 0.5))))
        return bytes(out)


def sample_stops(stops, t):
    if t <= stops[0][0]:
        return stops[0][1]
    for k in range(1, len(stops)):
        if t <= stops[k][0]:
            t0, c0 = stops[k - 1]
            t1, c1 = stops[k]
            return mix(c0, c1, (t - t0) / (t1 - t0))
    return stops[-1][1]


# ---------------------------------------------------------------- writers

def _png_up_rows(px, stride, h):
    """The rows filtered for deflate, each but the first by the row above (Up)."""
    raw = bytearray()
    prev = bytes(stride)
    for y in range(h):
        row = px[y * stride:(y + 1) * stride]
        raw.append(0 if y == 0 else 2)
        raw += row if y == 0 else bytes((row[i] - prev[i]) & 0xFF for i in range(stride))
        prev = row
    return raw


def _png_rows(px, stride, ch, h):
    """The rows filtered for deflate: each row takes the filter (none, Sub, Up, Average or
    Paeth) that leaves the smallest sum of byte magnitudes, as libpng chooses."""
    raw = bytearray()
    prev = bytes(stride)
    for y in range(h):
        row = bytes(px[y * stride:(y + 1) * stride])
        left = bytes(ch) + row[:-ch]
        upleft = bytes(ch) + prev[:-ch]
        paeth = bytearray(stride)
        for i in range(stride):
            a, b, c = left[i], prev[i], upleft[i]
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            paeth[i] = (row[i] - (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        filtered = [row,
                    bytes((x - a) & 0xFF for x, a in zip(row, left)),
                    bytes((x - b) & 0xFF for x, b in zip(row, prev)),
                    bytes((x - ((a + b) >> 1)) & 0xFF for x, a, b in zip(row, left, prev)),
                    bytes(paeth)]
        costs = [sum(v if v < 128 else 256 - v for v in f) for f in filtered]
        best = costs.index(min(costs))
        raw.append(best)
        raw += filtered[best]
        prev = row
    return raw


def write_png(path, w, h, rgb_bytes, alpha_bytes=None):
    """PNG, 8 bits per channel; RGBA when alpha bytes are given. The rows are filtered each
    by its best filter or all by Up, whichever packs smaller."""
    ch = 4 if alpha_bytes is not None else 3
    if alpha_bytes is not None:
        px = bytearray(w * h * 4)
        px[0::4] = rgb_bytes[0::3]
        px[1::4] = rgb_bytes[1::3]
        px[2::4] = rgb_bytes[2::3]
        px[3::4] = alpha_bytes
    else:
        px = rgb_bytes
    stride = w * ch
    filtered = (_png_up_rows(px, stride, h), _png_rows(px, stride, ch, h))
    idat = min((zlib.compress(bytes(raw), 9) for raw in filtered), key=len)

    def chunk(tag, data):
        c = struct.pack('>I', len(data)) + tag + data
        return c + struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF)

    ihdr = struct.pack('>IIBBBBB', w, h, 8, 6 if ch == 4 else 2, 0, 0, 0)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + chunk(b'IDAT', idat) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)


def write_bmp(path, w, h, rgb_bytes):
    """Uncompressed 24-bit Windows bitmap, rows bottom-up, padded to 4 bytes."""
    pad = (4 - (w * 3) % 4) % 4
    rows = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            i = (y * w + x) * 3
            rows += bytes((rgb_bytes[i + 2], rgb_bytes[i + 1], rgb_bytes[i]))
        rows += b'\0' * pad
    header = b'BM' + struct.pack('<IHHI', 54 + len(rows), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + rows)


def write_tga(path, w, h, rgb_bytes):
    """Uncompressed true-colour Targa (type 2), 24 bits, first row at the top (descriptor bit 5)."""
    header = struct.pack('<BBBHHBHHHHBB', 0, 0, 2, 0, 0, 0, 0, 0, w, h, 24, 0x20)
    px = bytearray()
    for i in range(0, len(rgb_bytes), 3):
        px += bytes((rgb_bytes[i + 2], rgb_bytes[i + 1], rgb_bytes[i]))
    with open(path, 'wb') as f:
        f.write(header + px)


# ---------------------------------------------------------------- readers (for the mock-up)

def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos, idat = 8, b''
    while pos < len(data):
        ln, = struct.unpack('>I', data[pos:pos + 4])
        tag = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + ln]
        if tag == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
        elif tag == b'IDAT':
            idat += body
        pos += 12 + ln
    ch = {2: 3, 6: 4}[ctype]
    raw = zlib.decompress(idat)
    stride = w * ch
    out = bytearray()
    prev = bytearray(stride)
    p = 0
    for y in range(h):
        f = raw[p]
        row = bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for i in range(stride):
            a = row[i - ch] if i >= ch else 0
            b = prev[i]
            c = prev[i - ch] if i >= ch else 0
            if f == 1:
                row[i] = (row[i] + a) & 0xFF
            elif f == 2:
                row[i] = (row[i] + b) & 0xFF
            elif f == 3:
                row[i] = (row[i] + (a + b) // 2) & 0xFF
            elif f == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pr = a if (pa <= pb and pa <= pc) else (b if pb <= pc else c)
                row[i] = (row[i] + pr) & 0xFF
        out += row
        prev = row
    if ch == 4:
        rgbb = bytearray(w * h * 3)
        rgbb[0::3] = out[0::4]
        rgbb[1::3] = out[1::4]
        rgbb[2::3] = out[2::4]
        return w, h, bytes(rgbb)
    return w, h, bytes(out)


def read_bmp(path):
    d = open(path, 'rb').read()
    off, = struct.unpack('<I', d[10:14])
    w, h = struct.unpack('<ii', d[18:26])
    pad = (4 - (w * 3) % 4) % 4
    out = bytearray(w * h * 3)
    p = off
    for y in range(h - 1, -1, -1):
        for x in range(w):
            i = (y * w + x) * 3
            out[i], out[i + 1], out[i + 2] = d[p + 2], d[p + 1], d[p]
            p += 3
        p += pad
    return w, h, bytes(out)


def read_tga(path):
    d = open(path, 'rb').read()
    idlen = d[0]
    w, h = struct.unpack('<HH', d[12:16])
    desc = d[17]
    p = 18 + idlen
    out = bytearray(w * h * 3)
    for k in range(w * h):
        y, x = divmod(k, w)
        if not desc & 0x20:
            y = h - 1 - y
        i = (y * w + x) * 3
        out[i], out[i + 1], out[i + 2] = d[p + 2], d[p + 1], d[p]
        p += 3
    return w, h, bytes(out)


def read_picture(path):
    low = path.lower()
    if low.endswith('.png'):
        return read_png(path)
    if low.endswith('.bmp'):
        return read_bmp(path)
    if low.endswith('.tga'):
        return read_tga(path)
    raise ValueError(path)


# ---------------------------------------------------------------- a blocky display font

_FONT_SRC = {
    'A': [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'B': ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    'C': [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    'D': ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    'E': ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    'F': ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    'G': [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    'H': ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'I': ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    'J': ["..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."],
    'K': ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    'L': ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    'M': ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    'N': ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    'O': [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'P': ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    'Q': [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    'R': ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    'S': [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    'T': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    'U': ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'V': ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    'W': ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    'X': ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    'Y': ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    'Z': ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    '0': [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    '1': ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    '2': [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    '3': ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    '4': ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    '5': ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    '6': [".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."],
    '7': ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    '8': [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    '9': [".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."],
    '-': [".....", ".....", ".....", "#####", ".....", ".....", "....."],
    '!': ["#", "#", "#", "#", "#", ".", "#"],
    '.': [".", ".", ".", ".", ".", ".", "#"],
    ':': [".", "#", ".", ".", ".", "#", "."],
    '+': [".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."],
    "'": ["#", "#", ".", ".", ".", ".", "."],
    '/': ["....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."],
}
FONT = {k: v for k, v in _FONT_SRC.items()}


def text_width(s, scale, font=None, spacing=1):
    font = font or FONT
    w = 0
    for ch in s:
        g = font.get(ch, font.get(ch.upper()))
        w += ((len(g[0]) if g else 3) + spacing) * scale
    return w - spacing * scale
