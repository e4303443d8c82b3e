"""Tiled maps made to cost a reader as much memory as their bytes can ask for, and a large map
of the usual kind, as the Tiled tests need them.

    hostile_maps.py KIND OUT [BYTES]

KINDS: json-objects, tmx-objects (an object layer of empty objects, BYTES long); tsx (a
tileset of BYTES); tmx-tileset-times, json-tileset-times (a map naming tileset.tsx or
tileset.json BYTES times); json-tileset (a JSON tileset of BYTES); tmx-usual, json-usual (a
map of BYTES of ordinary objects, stars on layer 1, its level LEVELS/LEVEL1.dll)."""
import sys

kind, out = sys.argv[1], sys.argv[2]
size = int(sys.argv[3]) if len(sys.argv) > 3 else 12 << 20
LEVEL = '../LEVELS/LEVEL1.dll'


def repeat(head, unit, tail, separator=""):
    count = max(0, (size - len(head) - len(tail)) // (len(unit) + len(separator)))
    return head + separator.join([unit] * count) + tail


def usual(head, item, tail, separator):
    parts, total, i = [head], len(head), 1
    while total < size:
        text = (separator if i > 1 else "") + item(i)
        parts.append(text)
        total += len(text)
        i += 1
    parts.append(tail)
    return "".join(parts)


if kind == "json-objects":
    text = repeat('{"type":"map","width":10,"height":10,"tilewidth":16,"tileheight":16,"tilesets":[],'
                  '"properties":[{"name":"orbix level","type":"file","value":"%s"}],'
                  '"layers":[{"type":"objectgroup","name":"layer 0","objects":[' % LEVEL, "{}", "]}]}", ",")
elif kind == "tmx-objects":
    text = repeat('<map width="10" height="10" tilewidth="16" tileheight="16"><properties>'
                  '<property name="orbix level" type="file" value="%s"/></properties>'
                  '<objectgroup name="layer 0">' % LEVEL, "<object/>", "</objectgroup></map>")
elif kind in ("tsx", "json-tileset"):
    json = kind == "json-tileset"
    tile = ('{"id":%d,"image":"../GFX/picture%d.png","imagewidth":6,"imageheight":6}' if json else
            '<tile id="%d"><image source="../GFX/picture%d.png" width="6" height="6"/></tile>')
    text = usual('{"type":"tileset","tilewidth":6,"tileheight":6,"tiles":[' if json else
                 '<tileset name="many" tilewidth="6" tileheight="6">',
                 lambda i: tile % (i, i), "]}" if json else "</tileset>", "," if json else "")
elif kind == "tmx-tileset-times":
    text = ('<map width="10" height="10" tilewidth="16" tileheight="16">' +
            "".join('<tileset firstgid="%d" source="tileset.tsx"/>' % (1 + i * 100000) for i in range(size)) +
            "</map>")
elif kind == "json-tileset-times":
    text = ('{"type":"map","width":10,"height":10,"tilewidth":16,"tileheight":16,"layers":[],"tilesets":[' +
            ",".join('{"firstgid":%d,"source":"tileset.json"}' % (1 + i * 100000) for i in range(size)) + "]}")
elif kind == "tmx-usual":
    text = usual('<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8" width="80" height="50" '
                 'tilewidth="16" tileheight="16">\n <properties>\n  <property name="orbix level" '
                 'type="file" value="%s"/>\n </properties>\n <tileset firstgid="1" name="t" tilewidth="6" '
                 'tileheight="6">\n  <tile id="0"><properties><property name="type" value="STAR"/></properties>'
                 '<image source="../GFX/star.png" width="6" height="6"/></tile>\n </tileset>\n'
                 ' <objectgroup id="1" name="layer 1">\n' % LEVEL,
                 lambda i: '  <object id="%d" gid="1" x="%d" y="%d" width="64" height="32"/>\n'
                 % (i, i * 37 % 100000, i * 11 % 480), " </objectgroup>\n</map>\n", "")
elif kind == "json-usual":
    text = usual('{"type":"map","width":80,"height":50,"tilewidth":16,"tileheight":16,"properties":'
                 '[{"name":"orbix level","type":"file","value":"%s"}],"tilesets":[{"firstgid":1,"name":"t",'
                 '"tilewidth":6,"tileheight":6,"tiles":[{"id":0,"image":"../GFX/star.png","properties":'
                 '[{"name":"type","type":"string","value":"STAR"}]}]}],"layers":[{"type":"objectgroup",'
                 '"id":1,"name":"layer 1","objects":[' % LEVEL,
                 lambda i: '{"gid":1,"height":32,"id":%d,"name":"","rotation":0,"type":"","visible":true,'
                 '"width":64,"x":%d,"y":%d}' % (i, i * 37 % 100000, i * 11 % 480), "]}]}", ",")
else:
    sys.exit("unknown kind " + kind)
open(out, "w").write(text)
