#!/usr/bin/env python3
"""Writes the seed corpora of the fuzzing harnesses: small valid files made here, plus the
small data files of our own demo/ folder. Usage: make_seeds.py <output-dir>

Each harness gets <output-dir>/<harness>/. JPEG, TIFF and Ogg seeds need ImageMagick's
`convert` and `oggenc`; without them those seeds are left out."""
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DEMO = ROOT / "demo"


class Corpus:
    def __init__(self, base: Path):
        self.base = base

    def put(self, harness: str, name: str, data):
        folder = self.base / harness
        folder.mkdir(parents=True, exist_ok=True)
        if isinstance(data, str):
            data = data.encode("latin-1")
        (folder / name).write_bytes(data)

    def copy(self, harness: str, source: Path, name: str | None = None):
        if source.is_file():
            self.put(harness, name or source.name, source.read_bytes())


def lines(*items) -> str:
    return "".join(f"{item}\r\n" for item in items)


def records(*pairs) -> str:
    return "".join(lines(key, "{", value, "}") for key, value in pairs)


# ---------------------------------------------------------------- configuration files

def config_seeds(c: Corpus):
    c.put("config_keyed", "plain.txt", records(("KEY", "value"), ("NAME", "x"), ("KEY", "last")))
    c.put("config_keyed", "short.txt", "KEY\r\n{\r\nvalue")
    c.put("config_keyed", "lf_only.txt", "KEY\n{\nvalue\n}\n\nNAME\n{\nn\n}\n")
    c.put("config_keyed", "nul.txt", "KEY\0{\0v\0}\0")
    c.put("config_root_app", "ini.txt", records(("DEFAULTINISCRIPT", "_DATA\\app.txt")))
    c.put("config_root_app", "app.txt", records(
        ("NAME", "orBix"), ("WINDOWMODE", 1), ("WIDTH", 640), ("HEIGHT", 480), ("DEPTH", 32),
        ("RESBASEW", 1280), ("RESBASEH", 800), ("R", 8), ("GFXDETAIL", 1), ("TOP", -5),
        ("LEFT", 2147483647), ("WINDOWFLAGS", "0x10"), ("APPINIFILE", "_DATA\\paths.txt")))
    c.put("config_paths", "paths.txt", records(
        ("GFXPATH", "GFX\\"), ("SNDPATH", "SND\\"), ("MAPENV", "_DATA\\map.txt"),
        ("DEVELOPEPATH", "DEV\\"), ("DESCRIPTOR", "TYPES\\"), ("TILEINI", "_DATA\\types.txt"),
        ("GUIINI", "_DATA\\gui.txt"), ("CODECS", "_DATA\\codecs.txt"),
        ("THEGAME", "LEVELS\\LEVEL"), ("PROMO", 1)))
    c.put("config_map", "map.txt", records(
        ("TILEFILE", "_DATA\\gfxlist.txt"), ("TILESIZE", 32), ("RASTER", 0), ("MAPSIZE", 100),
        ("USEMAPSIZE", 0), ("MAPDIMX", 3200), ("MAPDIMY", 1600), ("BUILDMODE", 1),
        ("DEVTILESIZEFACTOR", 2), ("WORLDMODE", "FREE"), ("WORLDOBJECTS", 2000)))
    c.put("config_map", "extremes.txt", records(
        ("TILESIZE", -2147483648), ("RASTER", -1), ("MAPDIMX", -2147483648), ("BUILDMODE", 1),
        ("DEVTILESIZEFACTOR", -1), ("USEMAPSIZE", 300), ("WORLDMODE", "GRID"),
        ("WORLDOBJECTS", -1)))
    c.put("config_codecs_gui", "codecs.txt", records(
        ("GFXCODEC", ".png"), ("SOUNDCODEC", ".ogg"), ("MUSICCODEC", ".mod")))
    c.put("config_codecs_gui", "gui.txt", records(
        ("GUITOP", 0), ("GUIH", 64), ("GUIOBJECTSIZE", 48), ("USEBGBOX", 1)))
    for name, harness in [("ini.txt", "config_root_app"), ("app.txt", "config_root_app"),
                          ("paths.txt", "config_paths"), ("map.txt", "config_map"),
                          ("codecs.txt", "config_codecs_gui"), ("gui.txt", "config_codecs_gui")]:
        c.copy(harness, DEMO / "_DATA" / name, "demo_" + name)
        c.copy("config_keyed", DEMO / "_DATA" / name, "demo_" + name)


# ---------------------------------------------------------------- tile catalogue

def catalogue_seeds(c: Corpus):
    c.put("tile_type_list", "types.txt", lines("SHIP", "ROCK", "TILE2", "POINTER"))
    c.put("tile_type_list", "no_pointer.txt", lines("SHIP", "", "SHIP", "A\\B", "x.y"))
    c.copy("tile_type_list", DEMO / "_DATA" / "types.txt", "demo_types.txt")
    c.put("type_descriptor", "ship.dll", lines(
        "worldFTileID", 7, "hp", 40, "worldFTileVELO", "2.5", "worldFTileRotate", "-90.5",
        "worldFTileCollision", 1, "postEFFECT", "GLOW", "worldFTileGravity", "1e30",
        "worldFStretch", 3, "useLayerScroll", 1, "unknownKey", 5))
    c.put("type_descriptor", "odd.dll", "worldFTileID\r\n")
    for path in sorted((DEMO / "TYPES").glob("*.dll"))[:6]:
        c.copy("type_descriptor", path, "demo_" + path.name)
    gfx = ""
    for k, name in enumerate(["tile.png", "tile.bmp", "", "missing.png", "tile.png"]):
        gfx += lines("OBJECT GFXBUFFER", "{", name, "}", "OBJECT NAME", "{", f"TILE{k}", "}", " ")
    c.put("graphics_list", "gfx.txt", gfx)
    c.put("graphics_list", "short.txt", lines("OBJECT GFXBUFFER", "{", "tile.bmp"))


# ---------------------------------------------------------------- world files

def world_record(t, x, y, w, h, layer, marker="TILE"):
    return lines(marker, t, x, y, w, h, layer)


def world_seeds(c: Corpus):
    level = (world_record(0, 0, 0, 1280, 800, 0) + world_record(1, 10, 20, 8, 8, 1)
             + world_record(2, -5, 7, 16, 16, 2) + world_record(3, 100, 100, 8, 8, 64)
             + world_record(4, 500, 500, 300, 40, 3) + world_record(5, 1, 1, 8, 8, 0)
             + world_record(2, 9, 9, 9, 9, 9, marker="XXXX") + lines("ENGINETILEINFOEND"))
    extremes = (world_record(1, 2147483647, -2147483648, 2147483647, -1, 0)
                + world_record(-1, 0, 0, 0, 0, 65) + world_record(600, 0, 0, 8, 8, 0)
                + lines("TILE", "4", "1e9"))
    for harness in ("level_world", "editor_world"):
        c.put(harness, "world.dll", level)
        c.put(harness, "extremes.dll", extremes)
        c.put(harness, "lf.dll", level.replace("\r\n", "\n"))
    for path in sorted((DEMO / "LEVELS").glob("*.dll")):
        c.copy("level_world", path, "demo_" + path.name)
    c.copy("editor_world", DEMO / "DEV" / "FDEVWORLD.dll", "demo_FDEVWORLD.dll")
    c.put("grid_world", "grid.dll", lines(*([0] * 50 + [14] * 10 + [3] * 20)))
    c.copy("grid_world", DEMO / "DEV" / "DEVWORLD.dll", "demo_DEVWORLD.dll")


# ---------------------------------------------------------------- Tiled maps

def tiled_seeds(c: Corpus):
    tileset = ('<tileset firstgid="1" name="orbix" tilewidth="64" tileheight="32" tilecount="2" columns="0">'
               '<tile id="0"><properties><property name="type" value="SKY"/></properties>'
               '<image width="64" height="32" source="../GFX/sky.png"/></tile>'
               '<tile id="1"><image width="6" height="6" source="../GFX/star.png"/></tile></tileset>')
    c.put("tiled_tmx", "map.tmx",
          '<?xml version="1.0" encoding="UTF-8"?><map version="1.8" width="80" height="50" '
          'tilewidth="16" tileheight="16">' + tileset +
          '<objectgroup id="1" name="layer 0" draworder="index">'
          '<object id="1" gid="1" x="0" y="32" width="64" height="32"/>'
          '<object id="2" gid="2147483650" x="5" y="6" width="6" height="6" rotation="90"/>'
          '<object id="3" x="1" y="1"><text>hi</text></object>'
          '<object id="4" x="1" y="1"><properties><property name="p">multi\nline</property></properties></object>'
          '</objectgroup><group name="g"><objectgroup id="2" name="layer 3">'
          '<object id="5" gid="2" x="-5" y="9.5" width="6" height="6"/></objectgroup></group>'
          '<layer id="3" name="tiles" width="1" height="1"><data encoding="csv">1</data></layer></map>')
    c.put("tiled_tmx", "external.tmx",
          '<map><tileset firstgid="1" source="set.tsx"/><tileset firstgid="5" source="missing.tsx"/>'
          '<objectgroup name="layer 1"><object id="1" gid="2" x="0" y="6"/></objectgroup></map>')
    c.put("tiled_tmx", "templates.tmx",
          '<map><tileset firstgid="1" source="set.tsx"/><objectgroup name="layer 0" offsetx="3" visible="0">'
          '<object id="1" template="star.tx" x="4" y="9"/><object id="2" template="star.tx" gid="1" x="4" y="9"/>'
          '<object id="3" template="missing.tx" x="4" y="9" visible="0"/></objectgroup></map>\0'
          '<tileset name="t"><tile id="0"><properties><property name="worldFTileID" value="3"/></properties>'
          '<image source="sky.png"/></tile><tile id="1"><image source="star.png"/></tile></tileset>\0'
          '<template><tileset firstgid="1" source="set.tsx"/><object gid="2" width="6" height="6"/></template>')
    c.put("tiled_json", "templates.json",
          '{"type":"map","tilesets":[{"firstgid":1,"source":"set.json"}],"layers":[{"type":"group",'
          '"parallaxx":0.5,"layers":[{"type":"objectgroup","name":"layer 1","objects":['
          '{"id":1,"template":"star.tj","x":4,"y":9},{"id":2,"template":"star.tj","gid":1,"x":4,"y":9,'
          '"width":8,"height":8,"properties":[{"name":"p","value":{"a":[1]}}]}]}]}]}\0'
          '{"type":"tileset","tiles":[{"id":0,"image":"sky.png"},{"id":1,"image":"star.png"}]}\0'
          '{"type":"template","tileset":{"firstgid":1,"source":"set.json"},"object":{"gid":2,"width":6,"height":6}}')
    c.put("tiled_json", "map.json",
          '{"type":"map","width":80,"height":50,"tilewidth":16,"tileheight":16,'
          '"tilesets":[{"firstgid":1,"name":"orbix","tiles":[{"id":0,"image":"../GFX/sky.png",'
          '"properties":[{"name":"type","type":"string","value":"SKY"}]},{"id":1,"image":"star.png"}]},'
          '{"firstgid":10,"source":"set.json"}],'
          '"layers":[{"type":"objectgroup","id":1,"name":"layer 0","objects":['
          '{"id":1,"gid":1,"x":0,"y":32,"width":64,"height":32},'
          '{"id":2,"gid":3221225474,"x":5,"y":6,"width":6,"height":6,"rotation":90},'
          '{"id":3,"x":1,"y":1,"text":{"text":"hi"}},{"id":4,"x":1,"y":1,"ellipse":true},'
          '{"id":5,"gid":11,"x":-5,"y":9.5,"width":6,"height":6}]},'
          '{"type":"group","layers":[{"type":"objectgroup","name":"layer 2","properties":'
          '[{"name":"layer","type":"int","value":2}],"objects":[]}]},'
          '{"type":"tilelayer","id":3,"name":"tiles","data":[1]}]}')

    c.put("map_level", "map.tmx",
          '<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8"><!-- a map -->\n <properties>\n'
          '  <property name="note" value="a &amp; b"/>\n  <property name="orbix level" type="file" '
          'value="../LEVELS/LEVEL&#49;.dll"/>\n </properties>\n <tileset firstgid="1" source="set.tsx"/>\n</map>')
    c.put("map_level", "map.json",
          '{"compressionlevel":-1,"layers":[{"type":"objectgroup","objects":[{"id":1}]}],"properties":'
          '[{"name":"note","type":"string","value":"x"},{"name":"orbix level","type":"file",'
          '"value":"..\\/LEVELS\\/LEVEL\\u0031.dll"}],"type":"map"}')
    c.put("tiled_project", "orbix.tiled-project",
          '{"automappingRulesFile":"","commands":[],"extensionsPath":"extensions",'
          '"folders":[".","../maps",""],"propertyTypes":[{"id":1,"name":"orbix descriptor",'
          '"type":"class","members":[]}]}')

# ---------------------------------------------------------------- pictures

def pattern(width, height):
    """An RGB picture with some structure: a gradient and a white key pixel."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            row.append((x * 255 // max(width - 1, 1), y * 255 // max(height - 1, 1), (x ^ y) * 37 & 255))
        rows.append(row)
    rows[0][0] = (255, 255, 255)
    return rows


def bmp(width, height, bits, pixel_rows, palette=(), compression=0, masks=(), header=40,
        top_down=False):
    extra = b"".join(struct.pack("<I", m) for m in masks)
    extra += b"".join(struct.pack("<I", p) for p in palette)
    data = b"".join(pixel_rows)
    info = struct.pack("<IiiHHIIiiII", header, width, -height if top_down else height, 1, bits,
                       compression, len(data), 2835, 2835, len(palette), 0)
    info += b"\0" * (header - len(info))
    offset = 14 + len(info) + len(extra)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info + extra + data


def pad4(row: bytes) -> bytes:
    return row + b"\0" * (-len(row) % 4)


def bmp_seeds(c: Corpus):
    w, h = 7, 5
    rgb = pattern(w, h)
    rows24 = [pad4(b"".join(bytes((b, g, r)) for r, g, b in row)) for row in reversed(rgb)]
    c.put("bmp", "rgb24.bmp", bmp(w, h, 24, rows24))
    rows32 = [b"".join(bytes((b, g, r, 0x80)) for r, g, b in row) for row in reversed(rgb)]
    c.put("bmp", "rgb32.bmp", bmp(w, h, 32, rows32))
    c.put("bmp", "bitfields32.bmp", bmp(w, h, 32, rows32, compression=3,
                                         masks=(0xFF0000, 0xFF00, 0xFF)))
    rows16 = [pad4(b"".join(struct.pack("<H", (r >> 3) << 10 | (g >> 3) << 5 | b >> 3)
                            for r, g, b in row)) for row in reversed(rgb)]
    c.put("bmp", "rgb555.bmp", bmp(w, h, 16, rows16))
    c.put("bmp", "rgb565.bmp", bmp(w, h, 16, rows16, compression=3, masks=(0xF800, 0x7E0, 0x1F)))
    palette = [0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00, 0x0000FF] + [0x101010 * k for k in range(11)]
    idx = [[(x + y) % 16 for x in range(w)] for y in range(h)]
    rows8 = [pad4(bytes(row)) for row in reversed(idx)]
    c.put("bmp", "pal8.bmp", bmp(w, h, 8, rows8, palette))
    c.put("bmp", "pal8_topdown.bmp", bmp(w, h, 8, [pad4(bytes(r)) for r in idx], palette,
                                         top_down=True))
    rows4 = [pad4(bytes((row[i] << 4 | (row[i + 1] if i + 1 < w else 0)) for i in range(0, w, 2)))
             for row in reversed(idx)]
    c.put("bmp", "pal4.bmp", bmp(w, h, 4, rows4, palette))
    rows1 = [pad4(bytes([int("".join(str(v & 1) for v in row) + "0", 2)])) for row in reversed(idx)]
    c.put("bmp", "pal1.bmp", bmp(w, h, 1, rows1, palette[:2]))
    rle8 = b"".join(bytes((3, 1, 0, 4, 2, 3, 4, 5, 0, 0)) for _ in range(h - 1)) + bytes((0, 2, 1, 0, 0, 1))
    c.put("bmp", "rle8.bmp", bmp(w, h, 8, [rle8], palette, compression=1))
    rle4 = b"".join(bytes((5, 0x12, 0, 0)) for _ in range(h)) + bytes((0, 1))
    c.put("bmp", "rle4.bmp", bmp(w, h, 4, [rle4], palette, compression=2))
    c.put("bmp", "core12.bmp", b"BM" + struct.pack("<IHHI", 26 + 6 + 4, 0, 0, 26 + 6)
          + struct.pack("<IHHHH", 12, 1, 1, 1, 24) + bytes((0, 0, 0, 255, 255, 255)) + b"\x80\0\0\0")
    c.put("bmp", "v5header.bmp", bmp(w, h, 24, rows24, header=124))


def tga(image_type, width, height, bits, pixels, descriptor=0, colour_map=b"", map_bits=0,
        map_length=0, image_id=b""):
    header = struct.pack("<BBBHHBHHHHBB", len(image_id), 1 if colour_map else 0, image_type, 0,
                         map_length, map_bits, 0, 0, width, height, bits, descriptor)
    return header + image_id + colour_map + pixels


def tga_rle(pixels: list[bytes]) -> bytes:
    """Packs pixels as alternating run and raw packets."""
    out = b""
    i = 0
    while i < len(pixels):
        run = 1
        while i + run < len(pixels) and run < 128 and pixels[i + run] == pixels[i]:
            run += 1
        if run > 1:
            out += bytes((0x80 | (run - 1),)) + pixels[i]
            i += run
        else:
            out += bytes((0,)) + pixels[i]
            i += 1
    return out


def tga_seeds(c: Corpus):
    w, h = 6, 4
    rgb = pattern(w, h)
    px24 = [bytes((b, g, r)) for row in rgb for r, g, b in row]
    px32 = [bytes((b, g, r, 200)) for row in rgb for r, g, b in row]
    c.put("tga", "rgb24.tga", tga(2, w, h, 24, b"".join(px24)))
    c.put("tga", "rgb32_top.tga", tga(2, w, h, 32, b"".join(px32), descriptor=0x28))
    px16 = [struct.pack("<H", (r >> 3) << 10 | (g >> 3) << 5 | b >> 3 | 0x8000) for row in rgb for r, g, b in row]
    c.put("tga", "rgb16.tga", tga(2, w, h, 16, b"".join(px16), descriptor=1))
    c.put("tga", "grey8.tga", tga(3, w, h, 8, bytes(range(w * h))))
    cmap = b"".join(bytes((k * 16, 255 - k * 16, k * 8)) for k in range(16))
    c.put("tga", "mapped8.tga", tga(1, w, h, 8, bytes(k % 16 for k in range(w * h)), colour_map=cmap,
                                    map_bits=24, map_length=16, image_id=b"seed"))
    c.put("tga", "rle24.tga", tga(10, w, h, 24, tga_rle(px24 * 1)))
    c.put("tga", "rle32.tga", tga(10, w, h, 32, tga_rle([px32[0]] * (w * h)), descriptor=0x08))
    c.put("tga", "rle_grey.tga", tga(11, w, h, 8, tga_rle([bytes((k // 3,)) for k in range(w * h)])))
    c.put("tga", "rle_mapped.tga", tga(9, w, h, 8, tga_rle([bytes((k % 3,)) for k in range(w * h)]),
                                       colour_map=cmap, map_bits=24, map_length=16))


def png_chunk(kind: bytes, data: bytes) -> bytes:
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, colour_type, bit_depth, rows: list[bytes], extra=b""):
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0))
            + extra + png_chunk(b"IDAT", zlib.compress(raw)) + png_chunk(b"IEND", b""))


def picture_seeds(c: Corpus, tools: Path):
    w, h = 9, 6
    rgb = pattern(w, h)
    c.put("picture", "rgb.png", png(w, h, 2, 8, [bytes(v for px in row for v in px) for row in rgb]))
    c.put("picture", "rgba.png", png(w, h, 6, 8, [bytes(v for x, px in enumerate(row) for v in px + (x * 28,))
                                                  for row in rgb]))
    c.put("picture", "grey16.png", png(w, h, 0, 16, [b"".join(struct.pack(">H", x * 7000) for x in range(w))] * h))
    c.put("picture", "grey_alpha.png", png(w, h, 4, 8, [b"".join(bytes((x * 20, 200)) for x in range(w))] * h))
    plte = png_chunk(b"PLTE", bytes((255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 0, 255)))
    trns = png_chunk(b"tRNS", bytes((0, 255, 128)))
    c.put("picture", "palette4.png", png(w, h, 3, 4, [bytes((0x12, 0x30, 0x21, 0x03, 0x10))] * h, plte + trns))
    c.put("picture", "bits1.png", png(16, 4, 0, 1, [b"\xA5\x5A"] * 4))
    c.put("picture", "one_pixel.png", png(1, 1, 2, 8, [b"\x10\x20\x30"]))
    # JPEG and TIFF through ImageMagick, from a PNG written here.
    convert = shutil.which("convert")
    if not convert:
        print("make_seeds: no ImageMagick convert; JPEG and TIFF seeds left out", file=sys.stderr)
        return
    source = tools / "source.png"
    source.write_bytes(png(w, h, 2, 8, [bytes(v for px in row for v in px) for row in rgb]))
    variants = {
        "baseline.jpg": ["-quality", "80"],
        "progressive.jpg": ["-interlace", "JPEG"],
        "grey.jpg": ["-colorspace", "Gray"],
        "cmyk.jpg": ["-colorspace", "CMYK"],
        "subsampled.jpg": ["-sampling-factor", "2x2"],
        "plain.tif": ["-compress", "None"],
        "lzw.tif": ["-compress", "LZW"],
        "deflate.tif": ["-compress", "Zip"],
        "packbits.tif": ["-compress", "RLE"],
        "alpha.tif": ["-alpha", "on", "-compress", "None"],
        "bits1.tif": ["-monochrome", "-compress", "None"],
        "tiled.tif": ["-define", "tiff:tile-geometry=16x16", "-compress", "None"],
        "big_endian.tif": ["-endian", "MSB", "-compress", "None"],
    }
    for name, options in variants.items():
        target = tools / name
        result = subprocess.run([convert, str(source), *options, str(target)], capture_output=True)
        if result.returncode == 0 and target.is_file():
            c.put("picture", name, target.read_bytes())
        else:
            print(f"make_seeds: convert could not write {name}", file=sys.stderr)


def picture_demo_seeds(c: Corpus):
    # The demo's smaller pictures, which carry real-world encoder choices.
    for path in sorted((DEMO / "GFX").glob("*.png")):
        if path.stat().st_size <= 4096:
            c.copy("picture", path, "demo_" + path.name)


# ---------------------------------------------------------------- sounds and music

def wav(channels, rate, bits, samples: bytes, extra_chunks=b"", fmt_tag=1, fmt_extra=b""):
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", fmt_tag, channels, rate, rate * block, block, bits) + fmt_extra
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + extra_chunks
    body += b"data" + struct.pack("<I", len(samples)) + samples + (b"\0" if len(samples) % 2 else b"")
    return b"RIFF" + struct.pack("<I", len(body)) + body


def ima_adpcm_wave(block: bytes):
    """A mono IMA ADPCM WAVE of one block, with the block align and samples per block its
    fmt chunk gives."""
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, 22050, 22050 * 256 // 505, 256, 4, 2, 505)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"fact" + struct.pack("<II", 4, 505)
    body += b"data" + struct.pack("<I", len(block)) + block
    return b"RIFF" + struct.pack("<I", len(body)) + body


def tone(frames, channels, bits):
    out = b""
    for k in range(frames):
        v = math.sin(k * 0.3)
        for _ in range(channels):
            out += bytes((int(128 + 100 * v),)) if bits == 8 else struct.pack("<h", int(20000 * v))
    return out


def sound_seeds(c: Corpus, tools: Path):
    c.put("wav", "mono16.wav", wav(1, 22050, 16, tone(64, 1, 16)))
    c.put("wav", "stereo16.wav", wav(2, 44100, 16, tone(48, 2, 16)))
    c.put("wav", "mono8_odd.wav", wav(1, 11025, 8, tone(33, 1, 8)))
    c.put("wav", "stereo8.wav", wav(2, 8000, 8, tone(20, 2, 8)))
    c.put("wav", "chunks.wav", wav(1, 22050, 16, tone(16, 1, 16),
                                   extra_chunks=b"LIST" + struct.pack("<I", 5) + b"INFOx\0"))
    c.put("wav", "extensible.wav", wav(2, 48000, 16, tone(16, 2, 16), fmt_tag=0xFFFE,
                                       fmt_extra=struct.pack("<HHIH", 22, 16, 3, 1) + b"\0" * 14))
    # Every WAV encoding libsndfile reads, and a plain one, for the sound file harness.
    floats = b"".join(struct.pack("<f", math.sin(k * 0.3) * 0.6) for k in range(64))
    pcm24 = b"".join(struct.pack("<i", int(5000000 * math.sin(k * 0.3)))[:3] for k in range(64))
    c.put("sound_file", "pcm24.wav", wav(1, 44100, 24, pcm24))
    c.put("sound_file", "float.wav", wav(1, 44100, 32, floats, fmt_tag=3))
    c.put("sound_file", "ulaw.wav", wav(1, 8000, 8, bytes((k * 37) % 256 for k in range(64)), fmt_tag=7))
    c.put("sound_file", "alaw.wav", wav(1, 8000, 8, bytes((k * 53) % 256 for k in range(64)), fmt_tag=6))
    # IMA ADPCM: 4 bits a sample, a block of 256 bytes holds 505 samples after its header.
    c.put("sound_file", "ima_adpcm.wav",
          ima_adpcm_wave(struct.pack("<hBB", 0, 0, 0) + bytes((k * 29) % 256 for k in range(252))))
    c.put("sound_file", "mono16.wav", wav(1, 22050, 16, tone(64, 1, 16)))
    oggenc = shutil.which("oggenc")
    if oggenc:
        for name, source in [("mono.ogg", wav(1, 22050, 16, tone(2000, 1, 16))),
                             ("stereo.ogg", wav(2, 44100, 16, tone(1500, 2, 16)))]:
            (tools / "in.wav").write_bytes(source)
            result = subprocess.run([oggenc, "-Q", "-q", "0", "-o", str(tools / name), str(tools / "in.wav")],
                                    capture_output=True)
            if result.returncode == 0:
                c.put("ogg", name, (tools / name).read_bytes())
    else:
        print("make_seeds: no oggenc; only the demo's Ogg seeds", file=sys.stderr)
    for path in sorted((DEMO / "SND").glob("*.ogg")):
        c.copy("ogg", path, "demo_" + path.name.lstrip("#"))
        c.copy("sound_file", path, "demo_" + path.name.lstrip("#"))
    c.put("module", "tiny.mod", tiny_mod())
    smallest = min((DEMO / "SND").glob("*.mod"), key=lambda p: p.stat().st_size, default=None)
    if smallest:
        c.copy("module", smallest, "demo_" + smallest.name)


def tiny_mod() -> bytes:
    """A four-channel ProTracker module: one square-wave sample, one pattern of notes."""
    sample = bytes([0x40] * 16 + [0xC0] * 16)
    head = b"seed module".ljust(20, b"\0")
    head += b"square".ljust(22, b"\0") + struct.pack(">HBBHH", len(sample) // 2, 0, 64, 0, len(sample) // 2)
    head += (b"\0" * 22 + struct.pack(">HBBHH", 0, 0, 0, 0, 1)) * 30
    head += bytes((1, 127)) + bytes(128) + b"M.K."
    pattern_data = b""
    periods = [428, 381, 339, 320]
    for row in range(64):
        for channel in range(4):
            if row % 4 == 0 and channel == row // 4 % 4:
                period = periods[channel]
                effect = [0x0C40, 0x0A02, 0x0F06, 0x0000][channel]
                pattern_data += struct.pack(">HH", period, 0x1000 | effect)
            else:
                pattern_data += b"\0\0\0\0"
    return head + pattern_data + sample


def varint(v: int) -> bytes:
    out = b""
    while v >= 0x80:
        out += bytes([(v & 0x7F) | 0x80])
        v >>= 7
    return out + bytes([v])


def text(t: bytes) -> bytes:
    return varint(len(t)) + t


def replay_seeds(c: Corpus):
    """A small replay made here, and the recorded games the tests keep."""
    header = [(b"screen", b"64x48"), (b"random seed", b"7"), (b"start level", b"0"),
              (b"pad", b"1"), (b"checks", b"currentLevel,random generator")]
    head = b"ORBIX REPLAY\n" + varint(1) + varint(len(header))
    head += b"".join(text(k) + text(v) for k, v in header)
    body = b"K" + varint(2) + bytes([57, 0x80, 1, 0x80]) + b"M" + bytes([0x7F])
    body += b"".join(varint(v) for v in (2, 20, 30, 5, 1, 3, 1))
    body += b"J" + bytes([0x0F]) + varint(2) + varint(1) + varint(2) + varint(0x200)
    body += b"T" + text(b"ab") + b"E\0" + b"K\0M\0J\0E\1"
    body += b"C" + varint(2) + varint(2) + varint(0) + varint(12345)
    c.put("replay", "small", head + body)
    for recorded in sorted((ROOT / "tests" / "replays").glob("*.orbixreplay")):
        c.copy("replay", recorded)


def player_file_seeds(c: Corpus):
    """The player's settings file, the per-user copy's manifest and the command line."""
    c.put("player_settings", "readme_example",
          "# orbix settings\nfullscreen = false\nwindow_width = 1280\nwindow_height = 800\n"
          "music_volume = 80\neffects_volume = 100\nmute = false\ngrab_pointer = true\n"
          "pause_on_focus_loss = true\n")
    c.put("player_settings", "crlf_bom_bad_lines",
          b"\xef\xbb\xbfmute = yes\r\n; note\r\nzoom = 3\r\nmusic_volume=101\r\nno equals\r\n")
    c.put("copy_manifest", "two_files",
          "00f1e2d3c4b5a697 11 _DATA/ini.txt\n0123456789abcdef 20480 LEVELS/LEVEL1.dll\n")
    c.put("copy_manifest", "odd_lines",
          "zz 1 x\n0000000000000001 5 \n0000000000000002 7 a b\r\n-1 -1 y\n")
    for name, argv in (("play", ["demo", "--window=800x600", "--music-volume=40"]),
                       ("tiled", ["--import-tiled", "map.tmx", "LEVELS\\LEVEL1.dll"]),
                       ("replay", ["--replay", "game.orbixreplay", "--verify", "demo"]),
                       ("check", ["--check", "--fullscreen", "x"]),
                       ("bad", ["--window=0x-1", "--effects-volume=", "--", "--help"])):
        c.put("command_line", name, "\0".join(argv))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    c = Corpus(out)
    config_seeds(c)
    catalogue_seeds(c)
    world_seeds(c)
    tiled_seeds(c)
    bmp_seeds(c)
    tga_seeds(c)
    with tempfile.TemporaryDirectory() as tools:
        picture_seeds(c, Path(tools))
        sound_seeds(c, Path(tools))
    picture_demo_seeds(c)
    replay_seeds(c)
    player_file_seeds(c)
    for harness in sorted(p.name for p in out.iterdir() if p.is_dir()):
        print(f"{harness}: {len(list((out / harness).iterdir()))} seeds")


if __name__ == "__main__":
    main()
