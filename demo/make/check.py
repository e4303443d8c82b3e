"""Checks the data directory the way the engine will read it; prints problems, exits 1 on any.

    python3 check.py [DATA_DIR]
"""
import os
import sys

from object_codes import POOLED


def main(root):
    problems = []

    def lines_of(rel):
        path = os.path.join(root, *rel.split('\\'))
        data = open(path, 'rb').read()
        if data.replace(b'\r\n', b'').count(b'\n') or data.replace(b'\r\n', b'').count(b'\r'):
            problems.append('%s: a line does not end in CR LF' % rel)
        return data.decode('ascii').split('\r\n')[:-1]

    def keyed(rel):
        ls = lines_of(rel)
        if len(ls) % 4:
            problems.append('%s: line count %d is not a multiple of 4' % (rel, len(ls)))
        return {ls[k]: ls[k + 2] for k in range(0, len(ls) - 3, 4)}

    app = keyed(keyed('_DATA\\ini.txt')['DEFAULTINISCRIPT'])
    paths = keyed(app['APPINIFILE'])
    mp = keyed(paths['MAPENV'])
    codecs = keyed(paths['CODECS'])
    keyed(paths['GUIINI'])
    types = lines_of(paths['TILEINI'])
    if types[-1] != 'POINTER':
        problems.append('the tile type list does not end with POINTER')
    gfx = lines_of(mp['TILEFILE'])
    records = [gfx[k:k + 9] for k in range(0, len(gfx), 9)]
    if len(records) != len(types) - 1:
        problems.append('graphics list has %d records for %d types' % (len(records), len(types)))
    for k, r in enumerate(records):
        if r[6] != 'TILE%d' % k or r[0] != 'OBJECT GFXBUFFER':
            problems.append('graphics list record %d is malformed' % k)
        pic = os.path.join(root, *(paths['GFXPATH'] + r[2] + codecs.get('GFXCODEC', '')).split('\\'))
        if not os.path.exists(pic):
            problems.append('picture missing: %s' % pic)
    ids = []
    for t in types:
        d = lines_of(paths['DESCRIPTOR'] + t + '.dll')
        if len(d) % 2:
            problems.append('descriptor %s has an odd number of lines' % t)
        pairs = dict(zip(d[0::2], d[1::2]))
        if 'worldFTileIsActive' not in pairs:
            problems.append('descriptor %s has no unknown key, its type would start inactive' % t)
        ids.append(int(pairs.get('worldFTileID', '0') or 0))
    limit = int(mp['WORLDOBJECTS'])
    # A click held while the level changes must not land on another button in the next level:
    # each top-bar button has one place in every level, and no two share one.
    button_places = {}
    for f in ['0', '1', '-1']:
        rel = paths['THEGAME'] + f + '.dll'
        ls = lines_of(rel)
        if ls[-1] != 'ENGINETILEINFOEND' or (len(ls) - 1) % 7:
            problems.append('%s: not records of 7 lines and the end marker' % rel)
        objs = [ls[k:k + 7] for k in range(0, len(ls) - 1, 7)]
        if len(objs) > limit + 1:
            problems.append('%s: %d objects, the table holds %d' % (rel, len(objs), limit + 1))
        for o in objs:
            t, layer = int(o[1]), int(o[6])
            if o[0] != 'TILE' or not 0 <= t < len(types) - 1 or not 0 <= layer <= 64:
                problems.append('%s: bad record %s' % (rel, o))
        player = [i for i, o in enumerate(objs) if types[int(o[1])] == 'PLAYER']
        if f != '0' and player != [63]:
            problems.append('%s: the player should be object 63, it is %s' % (rel, player))
        if f == '0' and (types[int(objs[0][1])] != 'MARKER' or types[int(objs[63][1])] != 'MARKER'):
            problems.append('%s: objects 0 and 63 should be markers' % rel)
        for o in objs:
            name = types[int(o[1])]
            if name.startswith('BTN'):
                button_places.setdefault((int(o[2]), int(o[3])), set()).add(name)
        live = sum(1 for o in objs if ids[int(o[1])] not in POOLED)
        print('%s: %d objects, %d live' % (rel, len(objs), live))
    names_by_button = {}
    for place, names in button_places.items():
        if len(names) > 1:
            problems.append('buttons %s share the place %s' % (sorted(names), place))
        for name in names:
            names_by_button.setdefault(name, []).append(place)
    for name, places in names_by_button.items():
        if len(places) > 1:
            problems.append('button %s sits at different places: %s' % (name, sorted(places)))
    for name in ('#SHOT', '#EXPLOSION', '#ENEMY'):
        if not os.path.exists(os.path.join(root, paths['SNDPATH'].rstrip('\\'), name + codecs['SOUNDCODEC'])):
            problems.append('missing effect ' + name)
    for n in ('0', '1', '-1', '-100'):
        if not os.path.exists(os.path.join(root, paths['SNDPATH'].rstrip('\\'), n + '.mod')):
            problems.append('missing module %s.mod' % n)
    dev = paths['DEVELOPEPATH']
    lines_of(dev + 'FDEVWORLD.dll')
    grid = lines_of(dev + 'DEVWORLD.dll')
    cells_x = int(mp['MAPDIMX']) // int(mp['TILESIZE'])
    cells_y = int(mp['MAPDIMY']) // int(mp['TILESIZE'])
    if len(grid) != (cells_x + 1) * (cells_y + 1):
        problems.append('grid file has %d lines, expected %d' % (len(grid), (cells_x + 1) * (cells_y + 1)))
    for p in problems:
        print('PROBLEM:', p)
    print('%d types, %d pictures, %d problems' % (len(types), len(records), len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')))
