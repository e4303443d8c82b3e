"""Writes the text data of the game: the configuration chain, the tile type list, one descriptor
per tile type, the graphics list, the level files and the editor's development files.

Every text file is written as on Windows: CR LF line ends, backslashes in paths.
Positions and sizes in level files are design pixels of a 1280 x 800 screen.
"""
import os
import random
import sys

from object_codes import (ASTEROID, BOLT, BOMB, BONUS, DEBRIS, ENEMY, EXPLOSION, FADE_ON_CONTACT,
                          FLAK, GAME_OVER_BANNER, HUD_PANEL, INTRO_BANNER, MOVE_ANY_DIRECTION,
                          PLAYER_SHIP, PLAYER_SHOT, QUIT_BUTTON, TITLE_BUTTON, TURRET,
                          VANISH_ON_CONTACT, WARP_BUTTON, WEAPON_BOLT, WEAPON_BOMB, WEAPON_DEBRIS,
                          WEAPON_FLAK, WEAPON_RELAUNCHED_ENEMY)

DESIGN_W, DESIGN_H = 1280, 800
PLAYER_INDEX = 63   # the player's place in the object table of every level (see README)

ROOT = None


def write_lines(rel, lines):
    path = os.path.join(ROOT, *rel.split('\\'))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(''.join(str(l) + '\r\n' for l in lines).encode('ascii'))


def keyed(records):
    """Four-line records: key, an ignored line, the value, an ignored line."""
    out = []
    for key, value in records:
        out += [key, '{', value, '}']
    return out


# ---------------------------------------------------------------- configuration chain

def configuration():
    write_lines('_DATA\\ini.txt', keyed([
        ('DEFAULTINISCRIPT', '_DATA\\app.txt'),
    ]))
    write_lines('_DATA\\app.txt', keyed([
        ('NAME', 'orBix'),
        ('WINDOWMODE', '1'),          # 1 = a window of WIDTH x HEIGHT, 0 = full screen at desktop size
        ('WIDTH', '1280'),
        ('HEIGHT', '800'),
        ('LEFT', '0'),
        ('TOP', '0'),
        ('WINDOWFLAGS', '0'),
        ('DEPTH', '32'),
        ('RESBASEW', '1280'),
        ('RESBASEH', '800'),
        ('R', '8'),
        ('GFXDETAIL', '0'),
        ('APPINIFILE', '_DATA\\paths.txt'),
    ]))
    write_lines('_DATA\\paths.txt', keyed([
        ('GFXPATH', 'GFX\\'),
        ('SNDPATH', 'SND\\'),
        ('MAPENV', '_DATA\\map.txt'),
        ('DEVELOPEPATH', 'DEV\\'),
        ('DESCRIPTOR', 'TYPES\\'),
        ('TILEINI', '_DATA\\types.txt'),
        ('GUIINI', '_DATA\\gui.txt'),
        ('CODECS', '_DATA\\codecs.txt'),
        ('THEGAME', 'LEVELS\\LEVEL'),
        ('PROMO', '8232'),
    ]))
    write_lines('_DATA\\codecs.txt', keyed([
        ('GFXCODEC', ''),             # empty: the graphics list names pictures with their extension
        ('SOUNDCODEC', '.ogg'),
        ('MUSICCODEC', '.mod'),
    ]))
    write_lines('_DATA\\gui.txt', keyed([
        ('USEBGBOX', '1'),
        ('GUITOP', '0'),
        ('GUIH', '0'),
        ('GUIOBJECTSIZE', '48'),
    ]))
    write_lines('_DATA\\map.txt', keyed([
        ('TILEFILE', '_DATA\\gfxlist.txt'),
        ('TILESIZE', '32'),
        ('RASTER', '0'),
        ('USEMAPSIZE', '0'),
        ('MAPDIMX', '1280'),
        ('MAPDIMY', '800'),
        ('BUILDMODE', '0'),
        ('WORLDMODE', 'FREE'),
        ('WORLDOBJECTS', '2047'),
    ]))


# ---------------------------------------------------------------- tile types

# The 47 pairs of a full descriptor, in the engine's own order. The three keys the engine does not
# know ("worldFTileDynamicScrollV", "worldFTileIsActive", "worldFTileText") make the type active.
DESCRIPTOR_KEYS = [
    ('worldFTileTransparency', 255), ('worldFTileFollow', 0), ('worldFTileRotate', 0),
    ('worldFTileEmitter', 0), ('worldFTileGOBACK', 0), ('worldFTileTouchMove', 0),
    ('worldFTileTouchTransparency', 0), ('worldFTilePlayerID', 0), ('worldFTileExpansionValue', 0),
    ('worldFTileCollisionEmitter', 0), ('worldFStretch', 0), ('worldFTileMove', 0),
    ('worldFTileVELO', 0), ('worldFTilePlayerMOVE', 0), ('worldFTilePLINKI', 0),
    ('worldFTileGravity', 0), ('worldFTileCollision', 0), ('worldFTileNoStopOnCollision', 0),
    ('worldFTileScrollH', 0), ('worldFTileDynamicScrollH', 0), ('worldFTileDynamicScrollV', 0),
    ('worldFTileCollisionDestroy', 0), ('worldFTileIsActive', 1), ('worldFTileLaunch', 0),
    ('worldFTileGlobalGravity', 0), ('worldFTileFollowObject', 0), ('worldFTileMoveH', 0),
    ('worldFTileMoveV', 0), ('worldFTileIsEMUMousePointer', 0), ('worldFTileIsHWMousePointer', 0),
    ('worldFTileTouchRotate', 0), ('useLayerScroll', 0), ('worldGlobalScrollH', 0),
    ('worldGlobalScrollV', 0), ('worldFTileLoopH', 0), ('worldFTileShadow', 0),
    ('worldFTileShadowOffsetX', 0), ('worldFTileShadowOffsetY', 0), ('worldFTileShadowZoom', 0),
    ('worldFTileTransport', 0), ('worldFTileReflection', 0), ('worldFTileFlire', 0),
    ('worldFTileID', 0), ('hp', 0), ('useWeapon', 0), ('postEFFECT', ''), ('worldFTileText', 'NOP'),
]

# short names for the descriptor keys used below
K = {
    'alpha': 'worldFTileTransparency', 'follow': 'worldFTileFollow', 'rotate': 'worldFTileRotate',
    'touchMove': 'worldFTileTouchMove', 'playerId': 'worldFTilePlayerID', 'stretch': 'worldFStretch',
    'velo': 'worldFTileVELO', 'playerMove': 'worldFTilePlayerMOVE', 'plinki': 'worldFTilePLINKI',
    'collision': 'worldFTileCollision', 'collisionDestroy': 'worldFTileCollisionDestroy',
    'globalGravity': 'worldFTileGlobalGravity', 'moveH': 'worldFTileMoveH', 'moveV': 'worldFTileMoveV',
    'hwPointer': 'worldFTileIsHWMousePointer', 'layerScroll': 'useLayerScroll',
    'scrollH': 'worldGlobalScrollH', 'loopH': 'worldFTileLoopH', 'shadow': 'worldFTileShadow',
    'shadowX': 'worldFTileShadowOffsetX', 'shadowY': 'worldFTileShadowOffsetY',
    'shadowZoom': 'worldFTileShadowZoom', 'reflection': 'worldFTileReflection',
    'flire': 'worldFTileFlire', 'id': 'worldFTileID', 'hp': 'hp', 'weapon': 'useWeapon',
    'post': 'postEFFECT',
}

BUTTON = dict(collision=2, globalGravity=1)
ROCK_SHADOW = dict(shadow=30, shadowX=8, shadowY=8, shadowZoom=1)

# name, picture, text for designers, properties
TYPES = [
    ('SKY', 'sky.png', 'dusk sky, sets the world scroll speed and turns on layer parallax',
     dict(scrollH=-1, layerScroll=1)),
    ('SKYSTRETCH', 'sky.png', 'dusk sky stretched over the full screen, sets the world scroll speed and parallax',
     dict(stretch=1, scrollH=-1, layerScroll=1)),
    ('NEBULA', 'sky_nebula.png', 'nebula sky of the Drift, sets the world scroll speed and parallax',
     dict(scrollH=-1, layerScroll=1)),
    ('NEBULASTRETCH', 'sky_nebula.png', 'nebula sky stretched over the full screen, sets the world scroll speed and parallax',
     dict(stretch=1, scrollH=-1, layerScroll=1)),
    ('PLANET', 'planet.png', 'ringed planet, static backdrop', {}),
    ('SUNGLOW', 'sunglow.png', 'sun glare, added light', dict(alpha=190, post='5x2')),
    ('STAR', 'star.png', 'twinkling star, added light with flicker', dict(post='5x2', flire=2)),
    ('TOPBAR', 'topbar.png', 'translucent band behind the status line; solid, so the ship stays below it',
     dict(alpha=200, collision=2)),
    ('HUDPANEL', 'hud.png', 'status panel; pinned to the top left, the shield bar follows it', dict(id=HUD_PANEL)),
    ('BTNTITLE', 'btn_title.png', 'button: click to go back to the title', dict(id=TITLE_BUTTON, **BUTTON)),
    ('BTNWARP', 'btn_warp.png', 'button: click to warp to sector 2 (level -1)', dict(id=WARP_BUTTON, **BUTTON)),
    ('BTNQUIT', 'btn_quit.png', 'button: click to quit the game', dict(id=QUIT_BUTTON, **BUTTON)),
    ('MOUNTAINS', 'mountains_far.bmp', 'far mountain range, wraps around (3 copies 648 apart)',
     dict(loopH=1, layerScroll=1)),
    ('CLOUD', 'cloud.tga', 'drifting cloud, wraps around', dict(alpha=215, loopH=1)),
    ('GROUND', 'ground.png', 'rocky ridge, wraps around (3 copies 648 apart)', dict(loopH=1)),
    ('GROUNDNEBULA', 'ground_nebula.png', 'crystal ridge of the Drift, wraps around', dict(loopH=1)),
    ('PILLARUP', 'rock_up.png', 'solid rock pillar rising from below', dict(collision=2, **ROCK_SHADOW)),
    ('PILLARDOWN', 'rock_down.png', 'solid rock hanging from above', dict(collision=2, **ROCK_SHADOW)),
    ('ROCKFLOAT', 'rock_float.png', 'solid floating rock, the ship can shove it',
     dict(collision=2, touchMove=1, shadow=30, shadowX=8, shadowY=12, shadowZoom=1)),
    ('CRYSTAL', 'crystal.png', 'glassy crystal, drawn with a reflection', dict(reflection=120)),
    ('BEACON', 'beacon.png', 'flashing warning light', dict(plinki=1, post='5x2')),
    ('TUFT', 'tuft.png', 'foreground plants', {}),
    ('PLAYER', 'ship.png', 'the player ship: arrows or mouse steer, Space or left button fires',
     dict(id=PLAYER_SHIP, playerId=1, playerMove=MOVE_ANY_DIRECTION, collision=1, hp=100, velo=7)),
    ('SHOT', 'shot.png', 'player shot (pool)', dict(id=PLAYER_SHOT, moveH=1, velo=72, collision=1, post='5x2')),
    ('EXPLOSION', 'explosion.png', 'explosion (the first one in the level is used)',
     dict(id=EXPLOSION, post='5x2', flire=6)),
    ('DART', 'enemy_dart.png', 'enemy dart, fires bolts', dict(id=ENEMY, weapon=WEAPON_BOLT, collision=1, hp=20, moveH=-1, velo=2)),
    ('HUNTER', 'enemy_hunter.png', 'enemy hunter, steers toward the ship and sheds debris',
     dict(id=ENEMY, weapon=WEAPON_DEBRIS, collision=1, hp=25, moveH=-1, moveV=1, velo=2, follow=PLAYER_SHIP)),
    ('BOMBER', 'enemy_bomber.png', 'enemy bomber, drops bombs', dict(id=ENEMY, weapon=WEAPON_BOMB, collision=1, hp=30, moveH=-1, velo=1)),
    ('TURRET', 'turret.png', 'ground turret, fires flak on the ticker; shots wear it away',
     dict(id=TURRET, weapon=WEAPON_FLAK, collision=1, collisionDestroy=FADE_ON_CONTACT, hp=40)),
    ('ASTEROID', 'asteroid.png', 'spinning asteroid, solid; a shot knocks it back',
     dict(id=ASTEROID, collision=1, moveH=-1, velo=1, rotate=2, touchMove=1)),
    ('DEBRIS', 'debris.png', 'drifting debris (pool), solid, bursts when shot or touched',
     dict(id=DEBRIS, collision=1, collisionDestroy=VANISH_ON_CONTACT, moveH=-1, velo=2, rotate=5)),
    ('BOLT', 'bolt.png', 'enemy bolt (pool), flies left', dict(id=BOLT, moveH=-1, velo=9, collision=2, hp=10, post='5x2')),
    ('FLAK', 'flak.png', 'turret flak (pool), flies up and left', dict(id=FLAK, moveH=-1, moveV=-1, velo=4, collision=2, hp=10, post='5x2')),
    ('BOMB', 'bomb.png', 'bomb (pool), falls down and left', dict(id=BOMB, moveH=-1, moveV=1, velo=3, collision=2, hp=15)),
    ('BONUS', 'bonus.png', 'shield bonus (pool), sometimes left by a shot enemy',
     dict(id=BONUS, moveH=-1, moveV=1, velo=1, collision=2, hp=25, flire=3)),
    ('INTRO1', 'banner_intro.png', 'intro banner of sector 1', dict(id=INTRO_BANNER)),
    ('INTRO2', 'banner_nebula.png', 'intro banner of sector 2', dict(id=INTRO_BANNER)),
    ('GAMEOVER', 'banner_over.png', 'game over banner (pool)', dict(id=GAME_OVER_BANNER, alpha=235)),
    ('CURSOR', 'cursor.png', 'mouse pointer; clicks buttons', dict(hwPointer=1, collision=1)),
    ('MARKER', 'marker.png', 'invisible stand-in for the player on the title level', dict(collision=1, playerMove=MOVE_ANY_DIRECTION)),
    ('LOGO', 'logo.png', 'game logo', {}),
    ('PORTAL', 'portal.png', 'warp gate: click it for sector 2',
     dict(id=WARP_BUTTON, post='5x2', flire=4, loopH=1, **BUTTON)),
    ('PORTALHOME', 'portal_home.png', 'home gate: click it for the title',
     dict(id=TITLE_BUTTON, post='5x2', flire=4, loopH=1, **BUTTON)),
    ('CARRIER', 'carrier.png', 'enemy carrier, launches fallen enemies again; wraps around',
     dict(id=ENEMY, weapon=WEAPON_RELAUNCHED_ENEMY, collision=1, hp=50, moveH=1, velo=3, loopH=1)),
    ('ROCKDRIFT', 'rock_float.png', 'solid floating rock that wraps around',
     dict(collision=2, touchMove=1, shadow=30, shadowX=8, shadowY=12, shadowZoom=1, loopH=1)),
    ('ASTEROIDDRIFT', 'asteroid.png', 'spinning asteroid that wraps around; a shot knocks it back',
     dict(id=ASTEROID, collision=1, moveH=-1, velo=1, rotate=2, touchMove=1, loopH=1)),
    ('DARTDRIFT', 'enemy_dart.png', 'enemy dart that wraps around until shot',
     dict(id=ENEMY, weapon=WEAPON_BOLT, collision=1, hp=20, moveH=-1, velo=2, loopH=1)),
    ('HUNTERDRIFT', 'enemy_hunter.png', 'enemy hunter that wraps around until shot',
     dict(id=ENEMY, weapon=WEAPON_DEBRIS, collision=1, hp=25, moveH=-1, moveV=1, velo=2, follow=PLAYER_SHIP, loopH=1)),
    ('POINTER', None, 'the brush type of the editor; never drawn', {}),
]
TYPE_NO = {t[0]: i for i, t in enumerate(TYPES)}
PICTURE = {t[0]: t[1] for t in TYPES}


def fmt(v):
    if isinstance(v, float) and v != int(v):
        return repr(v)
    return str(int(v)) if isinstance(v, (int, float)) else v


def descriptors():
    for name, pic, text, props in TYPES:
        values = dict(DESCRIPTOR_KEYS)
        for k, v in props.items():
            values[K[k]] = v
        values['worldFTileText'] = text
        lines = []
        for key, _ in DESCRIPTOR_KEYS:
            lines += [key, fmt(values[key])]
        write_lines('TYPES\\%s.dll' % name, lines)
    write_lines('_DATA\\types.txt', [t[0] for t in TYPES])
    gfx = []
    for k, (name, pic, _, _) in enumerate(TYPES):
        if pic is None:
            continue
        gfx += ['OBJECT GFXBUFFER', '{', pic, '}', 'OBJECT NAME', '{', 'TILE%d' % k, '}', ' ']
    write_lines('_DATA\\gfxlist.txt', gfx)


# ---------------------------------------------------------------- levels

SIZES = {}


def picture_size(name):
    if name not in SIZES:
        from raster import read_picture
        w, h, _ = read_picture(os.path.join(ROOT, 'GFX', PICTURE[name]))
        SIZES[name] = (w, h)
    return SIZES[name]


class Level:
    def __init__(self):
        self.objs = []

    def put(self, name, x, y, layer, w=None, h=None, scale=None):
        pw, ph = picture_size(name)
        if scale is not None:
            w, h = pw * scale, ph * scale
        w = pw if w is None else w
        h = ph if h is None else h
        self.objs.append((TYPE_NO[name], int(round(x)), int(round(y)), int(round(w)), int(round(h)), layer))

    def count(self):
        return len(self.objs)

    def lines(self):
        out = []
        for (t, x, y, w, h, layer) in self.objs:
            out += ['TILE', t, x, y, w, h, layer]
        out.append('ENGINETILEINFOEND')
        return out


def sky_layer(lv, rng, stretch, stars, star_band=(70, 330)):
    lv.put(stretch, 0, 0, 0, DESIGN_W, DESIGN_H)
    for k in range(stars):
        s = rng.choice((5, 6, 7, 9, 9))
        lv.put('STAR', rng.uniform(8, DESIGN_W - 16), rng.uniform(*star_band), 0, s, s)


# Every top-bar button has its own place, the same in every level; a level without a button
# leaves its place empty. A click held while the level changes then never lands on another
# button in the next level.
BUTTON_SLOTS = {'BTNTITLE': 896, 'BTNWARP': 1024, 'BTNQUIT': 1152}


def top_bar(lv, buttons):
    """The band at the top is solid to the ship: the ship never reaches the buttons, and
    nothing up there covers it."""
    lv.put('TOPBAR', 0, 0, 0)
    for b in buttons:
        lv.put(b, BUTTON_SLOTS[b], 10, 0)


def status_panel(lv):
    """On layer 0, over the top bar but under everything that moves, the ship above all."""
    lv.put('HUDPANEL', 0, 0, 0)


def wrap_row(lv, name, y, layer):
    """Three copies 648 apart: with the picture 664 wide they overlap and wrap seamlessly."""
    for k in range(3):
        lv.put(name, k * 648, y, layer)


def pad_to_player(lv, rng):
    """Fills the table up to the player's index with more stars (layer 0: under everything)."""
    assert lv.count() <= PLAYER_INDEX, lv.count()
    while lv.count() < PLAYER_INDEX:
        s = rng.choice((4, 5, 6))
        lv.put('STAR', rng.uniform(8, DESIGN_W - 16), rng.uniform(70, 300), 0, s, s)


def pools(lv, counts):
    """Dormant objects that the rules switch on: parked out of sight left of the screen."""
    x = -400
    for name, n in counts:
        for k in range(n):
            lv.put(name, x, 900 + (k % 4) * 40, 2)
        x -= 120


def title_level():
    rng = random.Random(100)
    lv = Level()
    lv.put('MARKER', 0, 798, 0)            # stands in for the player at start-up
    sky_layer(lv, rng, 'SKYSTRETCH', 30)
    lv.put('SUNGLOW', 880, 560, 0)
    lv.put('PLANET', 930, 70, 0, 288, 180)
    wrap_row(lv, 'MOUNTAINS', 460, 1)
    for k, (x, y, s) in enumerate([(120, 360, 0.8), (560, 400, 0.6), (900, 340, 1.0), (1500, 380, 0.7)]):
        lv.put('CLOUD', x, y, 1, scale=s)
    wrap_row(lv, 'GROUND', 672, 1)
    top_bar(lv, ['BTNWARP', 'BTNQUIT'])
    lv.put('LOGO', 280, 84, 0)
    pad_to_player(lv, rng)
    lv.put('MARKER', 0, 798, 0)            # stands in for the player after a game
    # foreground: floating rocks and spinning asteroids that wrap around for ever
    for (x, y, s) in [(300, 470, 1.0), (1100, 520, 0.8), (1750, 430, 1.1)]:
        lv.put('ROCKDRIFT', x, y, 2, scale=s)
    for (x, y) in [(700, 560), (1450, 600), (2000, 500)]:
        lv.put('ASTEROIDDRIFT', x, y, 2, 64, 64)
    lv.put('CURSOR', 640, 400, 2)
    return lv


def level_one():
    rng = random.Random(1)
    lv = Level()
    sky_layer(lv, rng, 'SKYSTRETCH', 34)
    lv.put('SUNGLOW', 880, 560, 0)
    lv.put('PLANET', 700, 76, 0, 288, 180)
    wrap_row(lv, 'MOUNTAINS', 460, 1)
    for (x, y, s) in [(80, 120, 0.9), (520, 200, 0.6), (860, 150, 1.1), (1300, 250, 0.7), (1700, 110, 0.8), (2100, 190, 1.0)]:
        lv.put('CLOUD', x, y, 1, scale=s)
    wrap_row(lv, 'GROUND', 672, 1)
    top_bar(lv, ['BTNTITLE', 'BTNWARP', 'BTNQUIT'])
    pad_to_player(lv, rng)
    lv.put('PLAYER', 160, 380, 2)
    assert lv.objs[PLAYER_INDEX][0] == TYPE_NO['PLAYER']

    # more stars for a richer sky (layer 0 draws first whatever the index)
    for k in range(110):
        s = rng.choice((4, 5, 6, 7))
        lv.put('STAR', rng.uniform(8, DESIGN_W - 16), rng.uniform(70, 320), 0, s, s)

    end = 23400

    # -- scenery of the main layer: pillars from below and above with a passage between
    x = 2600
    while x < end - 1200:
        kind = rng.random()
        if kind < 0.4:
            h = rng.choice((240, 280, 320, 360))
            lv.put('PILLARUP', x, DESIGN_H - h + 10, 2, 100, h)
            lv.put('BEACON', x + 42, DESIGN_H - h + 2, 2)
        elif kind < 0.75:
            h = rng.choice((220, 260, 300))
            lv.put('PILLARDOWN', x, 56, 2, 100, h)
        else:
            # a gate: both, with a passage of 280 to 340 pixels
            gap = rng.choice((280, 310, 340))
            top_h = rng.choice((180, 220, 260))
            lv.put('PILLARDOWN', x, 56, 2, 100, top_h)
            up_y = 56 + top_h + gap
            lv.put('PILLARUP', x, up_y, 2, 100, DESIGN_H - up_y + 10)
        x += rng.choice((700, 800, 900, 1000))

    # floating rocks in the open stretches
    for x in range(3300, end - 1500, 1700):
        lv.put('ROCKFLOAT', x + rng.uniform(-200, 200), rng.uniform(180, 520), 2, scale=rng.choice((0.8, 1.0, 1.2)))

    # foreground plants and crystals along the bottom edge
    x = 1500
    while x < end:
        if rng.random() < 0.35:
            s = rng.choice((0.8, 1.0, 1.3))
            lv.put('CRYSTAL', x, DESIGN_H - 72 * s + 6, 2, scale=s)
        else:
            lv.put('TUFT', x, DESIGN_H - 28 + 4, 2, 44 * 1.5, 28 * 1.5)
        x += rng.choice((180, 240, 300, 360))

    # ground turrets
    for x in (9400, 10600, 11900, 13700, 15800, 18400, 20600):
        lv.put('TURRET', x, DESIGN_H - 56, 2)

    # -- enemy waves
    def vee(x, y, n=5, name='DART', dx=70, dy=44):
        for k in range(n):
            off = k - n // 2
            lv.put(name, x + abs(off) * dx, y + off * dy, 2)

    def line(x, y, n=4, name='DART', dx=110):
        for k in range(n):
            lv.put(name, x + k * dx, y, 2)

    vee(1600, 360)
    line(3000, 200)
    line(3400, 560)
    vee(4600, 300, 3, 'HUNTER', 120, 90)
    vee(5600, 420)
    lv.put('BOMBER', 6400, 110, 2)
    line(7200, 260, 3, 'HUNTER', 160)
    vee(8200, 380, 7)
    lv.put('BOMBER', 9000, 120, 2)
    lv.put('BOMBER', 9400, 150, 2)
    line(10000, 450, 5)
    lv.put('ASTEROID', 10400, 300, 2)
    lv.put('ASTEROID', 10900, 520, 2, 60, 60)
    vee(11500, 250, 3, 'HUNTER', 100, 120)
    lv.put('BOMBER', 12300, 100, 2)
    line(12800, 300, 4)
    line(12900, 520, 4)
    lv.put('ASTEROID', 13300, 180, 2, 96, 96)
    lv.put('ASTEROID', 13600, 460, 2)
    vee(14400, 360, 5, 'HUNTER', 90, 80)
    lv.put('BOMBER', 15200, 110, 2)
    lv.put('BOMBER', 15500, 170, 2)
    vee(16200, 300, 7)
    lv.put('ASTEROID', 16900, 540, 2)
    line(17500, 220, 5, 'DART', 90)
    line(17800, 480, 3, 'HUNTER', 140)
    lv.put('ASTEROID', 18600, 320, 2, 100, 100)
    vee(19300, 400, 7, 'DART', 60, 50)
    lv.put('BOMBER', 20200, 100, 2)
    lv.put('BOMBER', 20500, 160, 2)
    lv.put('BOMBER', 20800, 120, 2)
    # the last swarm
    vee(21500, 260, 5, 'HUNTER', 80, 70)
    vee(22000, 480, 7)
    line(22600, 160, 4)

    # the warp gate at the end of the sector keeps coming round until it is used
    lv.put('PORTAL', end, 270, 2)

    # pools that the rules switch on
    pools(lv, [('SHOT', 10), ('EXPLOSION', 1), ('BOLT', 8), ('FLAK', 6), ('BOMB', 6), ('DEBRIS', 10),
               ('BONUS', 5), ('GAMEOVER', 1)])
    lv.put('INTRO1', 320, 300, 2)
    status_panel(lv)
    lv.put('CURSOR', 0, 0, 2)
    return lv


def level_drift():
    """Sector 2 (level -1): an endless drift; everything wraps around, carriers relaunch enemies."""
    rng = random.Random(2)
    lv = Level()
    sky_layer(lv, rng, 'NEBULASTRETCH', 40, (70, 600))
    wrap_row(lv, 'GROUNDNEBULA', 690, 1)
    top_bar(lv, ['BTNTITLE', 'BTNQUIT'])
    pad_to_player(lv, rng)
    lv.put('PLAYER', 160, 380, 2)
    for k in range(240):
        s = rng.choice((3, 4, 5, 6, 7, 9))
        lv.put('STAR', rng.uniform(8, DESIGN_W - 16), rng.uniform(64, 680), 0, s, s)
    # everything of the main layer wraps around; positions beyond the right edge arrive later;
    # nothing heads for the ship's row in the first seconds, so a new arrival can look round
    for (x, y, s) in [(900, 180, 1.0), (1700, 470, 0.8), (2500, 300, 1.2), (3300, 560, 0.9)]:
        lv.put('ROCKDRIFT', x, y, 2, scale=s)
    for (x, y, d) in [(1300, 600, 80), (2100, 150, 64), (2800, 600, 96), (3600, 330, 72), (4200, 520, 60)]:
        lv.put('ASTEROIDDRIFT', x, y, 2, d, d)
    for (x, y) in [(1400, 260), (1500, 300), (1600, 340), (2600, 520), (2700, 480), (3900, 200)]:
        lv.put('DARTDRIFT', x, y, 2)
    for (x, y) in [(2000, 380), (3100, 240), (4400, 420)]:
        lv.put('HUNTERDRIFT', x, y, 2)
    lv.put('CARRIER', 1900, 120, 2)
    lv.put('CARRIER', 3800, 520, 2)
    pools(lv, [('SHOT', 10), ('EXPLOSION', 1), ('BOLT', 8), ('DEBRIS', 10), ('BONUS', 6), ('GAMEOVER', 1)])
    lv.put('INTRO2', 320, 300, 2)
    status_panel(lv)
    lv.put('CURSOR', 0, 0, 2)
    return lv


def dev_world():
    """A small sample world for the editor (F6 loads it as level 1). The editor's loader leaves the
    pooled kinds live, so the pools sit where the first update switches them off at the edges."""
    rng = random.Random(3)
    lv = Level()
    lv.put('PLAYER', 160, 380, 2)
    lv.put('SKYSTRETCH', 0, 0, 0, DESIGN_W, DESIGN_H)
    for k in range(20):
        lv.put('STAR', rng.uniform(8, DESIGN_W - 16), rng.uniform(70, 300), 0, 7, 7)
    wrap_row(lv, 'MOUNTAINS', 460, 1)
    wrap_row(lv, 'GROUND', 672, 1)
    lv.put('CLOUD', 300, 150, 1)
    lv.put('PILLARUP', 900, 520, 2, 100, 290)
    lv.put('PILLARDOWN', 1500, 56, 2, 100, 260)
    lv.put('ROCKFLOAT', 2100, 300, 2)
    lv.put('TURRET', 1800, DESIGN_H - 56, 2)
    for (x, y) in [(1400, 300), (1480, 360), (1560, 420), (2400, 250), (2500, 500)]:
        lv.put('DART', x, y, 2)
    lv.put('HUNTER', 2000, 420, 2)
    lv.put('BOMBER', 2800, 120, 2)
    # pools sit at the edges where their first update switches them off (a shot beyond 99 % of
    # the width, enemy fire and bonuses at x 0), tucked under the status panel and the top bar
    for k in range(8):
        lv.put('SHOT', 1270, 14, 2)
    lv.put('EXPLOSION', -300, 900, 2)
    for k in range(6):
        lv.put('BOLT', 0, 10, 2)
    for k in range(4):
        lv.put('FLAK', 0, 10, 2)
        lv.put('BOMB', 0, 10, 2)
    for k in range(3):
        lv.put('BONUS', 0, 8, 2)
    # the editor's loader leaves the world still until the ticker has counted 101 ticks, and
    # the ticker counts object updates: a sky full of stars makes that wait a few seconds
    for k in range(320):
        s = rng.choice((3, 4, 5, 6))
        lv.put('STAR', rng.uniform(8, DESIGN_W - 16), rng.uniform(64, 330), 0, s, s)
    lv.put('PORTALHOME', 3400, 270, 2)
    top_bar(lv, ['BTNTITLE', 'BTNQUIT'])
    # here the status panel is drawn last, over the pools parked under it; the ship never
    # gets there, the solid top bar keeps it below
    lv.put('HUDPANEL', 0, 0, 2)
    lv.put('CURSOR', 0, 0, 2)
    return lv


def grid_world(cells_x=40, cells_y=25):
    """Grid file of the GRID editor: one number per cell, column by column, (40+1) x (25+1)."""
    lines = []
    for x in range(cells_x + 1):
        for y in range(cells_y + 1):
            v = 0
            if y >= 22:
                v = TYPE_NO['GROUND']
            elif y >= 20 and x % 7 == 3:
                v = TYPE_NO['PILLARUP']
            elif y <= 3 and x % 9 == 5:
                v = TYPE_NO['PILLARDOWN']
            lines.append(v)
    return lines


def levels():
    for name, lv in [('LEVELS\\LEVEL0.dll', title_level()), ('LEVELS\\LEVEL1.dll', level_one()),
                     ('LEVELS\\LEVEL-1.dll', level_drift()), ('DEV\\FDEVWORLD.dll', dev_world())]:
        write_lines(name, lv.lines())
    write_lines('DEV\\DEVWORLD.dll', grid_world())


def main(root):
    global ROOT
    ROOT = root
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    configuration()
    descriptors()
    levels()


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
