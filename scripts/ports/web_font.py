#!/usr/bin/python3
"""Writes the page's font: a TrueType font cut down to the characters orbix draws.

usage: web_font.py FONT OUT

orbix draws text as Windows-1252 bytes, one glyph a byte, so no other character of the font
is ever drawn: the page carries only those, which is a sixth of the whole font. Every
glyph kept keeps its outline, its hinting and its metrics, and the font its tables, so each
is drawn exactly as the whole font draws it. The font's licence (the SIL Open Font License)
lets a changed font be given on only under a name other than its reserved names, so the cut
font is named anew; its copyright and licence notices stay.

Needs fontTools (Debian's fonttools), run by Debian's own python3.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# What the cut font is called, in the name records that carry the font's name.
FAMILY = 'Orbix Page Sans'
POSTSCRIPT_NAME = 'OrbixPageSans-Regular'
NAME_RECORDS = {1: FAMILY, 3: POSTSCRIPT_NAME, 4: FAMILY, 6: POSTSCRIPT_NAME, 16: FAMILY,
                21: FAMILY}


def windows_1252_code_points():
    """Every code point a Windows-1252 byte stands for; the few bytes the code page leaves
    undefined stand for the control character of their own value, as orbix maps them."""
    points = set()
    for byte in range(256):
        try:
            points.add(ord(bytes([byte]).decode('cp1252')))
        except UnicodeDecodeError:
            points.add(byte)
    return sorted(points)


# FreeType's automatic hinting, which draws the program's proof-quality text, hints the
# superscript letters (ª, º) by the heights it measures on the modifier letters: they stay,
# or those two would be drawn a pixel off at small sizes.
MODIFIER_LETTERS = range(0x1D2C, 0x1D6B)


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: web_font.py FONT OUT')
    source, out = sys.argv[1:]
    options = subset.Options()
    # Keep every table, hinting and kerning included; FontForge's time stamps are dropped,
    # as nothing reads them and they cannot be cut.
    options.drop_tables = ['FFTM']
    options.hinting = True
    options.legacy_kern = True
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.name_legacy = True
    options.glyph_names = True
    options.notdef_outline = True
    options.recommended_glyphs = True
    font = TTFont(source)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=windows_1252_code_points() + list(MODIFIER_LETTERS))
    cutter.subset(font)
    names = font['name']
    for record in list(names.names):
        if record.nameID in NAME_RECORDS:
            names.setName(NAME_RECORDS[record.nameID], record.nameID, record.platformID,
                          record.platEncID, record.langID)
        elif record.nameID in (17, 18, 20, 25):
            # Style, compatible full name, PostScript CID name, variations prefix: named
            # anew above or not at all.
            names.removeNames(nameID=record.nameID)
    font.save(out)


if __name__ == '__main__':
    main()
