"""Composes the level music as 4-channel ProTracker modules ("M.K."), samples synthesised here.

    python3 music.py OUTDIR     (writes 0.mod, 1.mod, -1.mod and the fallback -100.mod)

Channels: 1 bass, 2 lead, 3 plucked arpeggio, 4 drums. One pattern is 4 bars of 16 rows.
Melodic samples are tuned so that note C-2 sounds as middle C.
"""
import math
import os
import random
import struct
import sys

PERIODS = [856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
           428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
           214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113]
NAMES = ['C-', 'C#', 'D-', 'D#', 'E-', 'F-', 'F#', 'G-', 'G#', 'A-', 'A#', 'B-']
BASE = 32   # samples per cycle at C-2 (8287 Hz / 32 = 259 Hz)


def period(note):
    """'A-2' or 'F#3' to its period (octaves 1 to 3)."""
    return PERIODS[(int(note[2]) - 1) * 12 + NAMES.index(note[:2])]


def note_index(note):
    return (int(note[2]) - 1) * 12 + NAMES.index(note[:2])


def index_note(i):
    return NAMES[i % 12] + str(i // 12 + 1)


# ---------------------------------------------------------------- samples (signed 8-bit)

def to8(xs, gain=1.0):
    peak = max(1e-9, max(abs(x) for x in xs))
    out = bytearray()
    for x in xs:
        v = int(round(x / peak * 126 * gain))
        out.append(v & 0xFF)
    if len(out) % 2:
        out.append(0)
    return bytes(out)


def lead_sample():
    """Two slightly detuned soft square waves, gentle attack and a long fade."""
    n = 18000
    out, p1, p2 = [], 0.0, 0.0
    for i in range(n):
        p1 += 1.0 / BASE
        p2 += 1.0065 / BASE
        v = 0.0
        for h in (1, 3, 5, 7):
            v += (math.sin(2 * math.pi * h * p1) + 0.8 * math.sin(2 * math.pi * h * p2)) / (h ** 1.3)
        env = min(1.0, i / 300.0) * (0.35 + 0.65 * math.exp(-i / 5000.0)) * math.exp(-i / 30000.0)
        out.append(v * env)
    out[0] = out[1] = 0.0
    return to8(out)


def bass_sample():
    """A rounded saw an octave below the lead's tuning, with a plucky decay."""
    n = 12000
    out, p = [], 0.0
    for i in range(n):
        p += 0.5 / BASE
        v = sum(math.sin(2 * math.pi * h * p) / h for h in range(1, 7))
        env = min(1.0, i / 40.0) * (0.45 + 0.55 * math.exp(-i / 1500.0)) * math.exp(-i / 14000.0)
        out.append(v * env)
    out[0] = out[1] = 0.0
    return to8(out)


def pluck_sample():
    """Karplus-Strong plucked string at the lead's tuning."""
    rng = random.Random(5)
    buf = [rng.uniform(-1, 1) for _ in range(BASE)]
    out = []
    for i in range(7000):
        k = i % BASE
        nxt = buf[(k + 1) % BASE]
        v = buf[k]
        buf[k] = 0.497 * (v + nxt)
        out.append(v)
    # soften the very first cycle
    for i in range(8):
        out[i] *= i / 8.0
    return to8(out, 0.9)


def kick_sample():
    """Played at C-3 (16574 Hz)."""
    rate = 16574.0
    out, ph = [], 0.0
    for i in range(int(rate * 0.28)):
        t = i / rate
        ph += (48 + 130 * math.exp(-t * 30)) / rate
        out.append(math.sin(2 * math.pi * ph) * math.exp(-t * 11) * min(1.0, i / 8.0))
    return to8(out)


def snare_sample():
    rng = random.Random(7)
    rate = 16574.0
    out, ph, lp = [], 0.0, 0.0
    for i in range(int(rate * 0.22)):
        t = i / rate
        ph += 185 / rate
        lp += 0.55 * (rng.uniform(-1, 1) - lp)
        out.append(0.55 * math.sin(2 * math.pi * ph) * math.exp(-t * 30) + lp * math.exp(-t * 16))
    return to8(out)


def hat_sample():
    rng = random.Random(8)
    rate = 16574.0
    out, prev = [], 0.0
    for i in range(int(rate * 0.06)):
        t = i / rate
        x = rng.uniform(-1, 1)
        out.append((x - prev) * math.exp(-t * 60))  # crude high-pass
        prev = x
    return to8(out, 0.7)


SAMPLES = [  # number, name, maker, volume
    (1, 'lead', lead_sample, 44),
    (2, 'bass', bass_sample, 56),
    (3, 'pluck', pluck_sample, 40),
    (4, 'kick', kick_sample, 64),
    (5, 'snare', snare_sample, 50),
    (6, 'hat', hat_sample, 30),
]
LEAD, BASS, PLUCK, KICK, SNARE, HAT = 1, 2, 3, 4, 5, 6


# ---------------------------------------------------------------- patterns

class Pattern:
    def __init__(self):
        self.cells = [[(0, 0, 0, 0) for _ in range(4)] for _ in range(64)]

    def put(self, row, ch, sample=0, note=None, effect=0, param=0):
        per = period(note) if note else 0
        old = self.cells[row][ch]
        if note is None and sample == 0:
            self.cells[row][ch] = (old[0], old[1], effect, param)
        else:
            self.cells[row][ch] = (sample, per, effect, param)

    def effect(self, row, ch, effect, param):
        s, p, _, _ = self.cells[row][ch]
        self.cells[row][ch] = (s, p, effect, param)

    def pack(self):
        out = bytearray()
        for row in self.cells:
            for (s, p, e, prm) in row:
                out += bytes(((s & 0xF0) | (p >> 8), p & 0xFF, ((s & 0x0F) << 4) | e, prm))
        return bytes(out)


CHORDS = {  # root note (bass, octave 1) and chord tones (arpeggio, octave 2)
    'Am': ('A-1', ['A-1', 'C-2', 'E-2']), 'F': ('F-1', ['F-1', 'A-1', 'C-2']),
    'C': ('C-1', ['C-2', 'E-2', 'G-2']), 'G': ('G-1', ['G-1', 'B-1', 'D-2']),
    'Dm': ('D-1', ['D-2', 'F-2', 'A-2']), 'E': ('E-1', ['E-2', 'G#2', 'B-2']),
    'Em': ('E-1', ['E-2', 'G-2', 'B-2']), 'D': ('D-1', ['D-2', 'F#2', 'A-2']),
    'B': ('B-1', ['B-1', 'D#2', 'F#2']), 'Bb': ('A#1', ['A#1', 'D-2', 'F-2']),
}


def bass_line(p, chords, style):
    rows = {'calm': (0, 6, 8, 14), 'drive': (0, 2, 4, 6, 8, 10, 12, 14), 'space': (0, 10)}[style]
    for bar, ch in enumerate(chords):
        root = CHORDS[ch][0]
        for k, r in enumerate(rows):
            note = root
            if style == 'drive' and k % 4 == 3:
                note = index_note(note_index(root) + 12) if note_index(root) + 12 < 36 else root
            p.put(bar * 16 + r, 0, BASS, note)


def arpeggio(p, chords, style):
    step = {'calm': 2, 'drive': 1, 'space': 2}[style]
    order = [0, 1, 2, 1] if style != 'space' else [0, 1, 2, 3, 2, 1]
    for bar, ch in enumerate(chords):
        tones = CHORDS[ch][1] + [index_note(note_index(CHORDS[ch][1][0]) + 12)]
        for k, r in enumerate(range(0, 16, step)):
            note = tones[order[k % len(order)]]
            p.put(bar * 16 + r, 2, PLUCK, note)
            if style == 'drive' and k % 2:
                p.effect(bar * 16 + r, 2, 0xC, 24)   # softer off-beat plucks


def drums(p, style, fill=False):
    for bar in range(4):
        b = bar * 16
        if style == 'drive':
            for r in (0, 4, 8, 12):
                p.put(b + r, 3, KICK, 'C-3')
            for r in (4, 12):
                p.put(b + r, 3, SNARE, 'C-3')
            for r in (2, 6, 10, 14):
                p.put(b + r, 3, HAT, 'C-3')
        elif style == 'calm':
            p.put(b + 0, 3, KICK, 'C-3')
            p.put(b + 10, 3, KICK, 'C-3')
            p.put(b + 4, 3, SNARE, 'C-3')
            p.put(b + 12, 3, SNARE, 'C-3')
            for r in (2, 6, 8, 14):
                p.put(b + r, 3, HAT, 'C-3')
        else:
            p.put(b + 0, 3, KICK, 'C-3')
            p.put(b + 8, 3, HAT, 'C-3')
            p.put(b + 12, 3, SNARE, 'C-3')
    if fill:
        for r in (56, 58, 60, 61, 62, 63):
            p.put(r, 3, SNARE, 'C-3')


def melody(p, bars):
    """bars: four lists of (row, note); note '^' stops the lead. Held notes get a vibrato."""
    events = []
    for bar, notes in enumerate(bars):
        for r, n in notes:
            events.append((bar * 16 + r, n))
    events.sort()
    for k, (r, n) in enumerate(events):
        if n == '^':
            p.put(r, 1, effect=0xC, param=0)
            continue
        p.put(r, 1, LEAD, n)
        nxt = events[k + 1][0] if k + 1 < len(events) else 64
        if nxt - r >= 4:
            for rr in range(r + 2, nxt):
                p.effect(rr, 1, 0x4, 0x34 if rr == r + 2 else 0x00)


def song(chords_per_pattern, style, leads, order, speed, tempo, fills=()):
    pats = []
    for i, chords in enumerate(chords_per_pattern):
        p = Pattern()
        bass_line(p, chords, style)
        arpeggio(p, chords, style)
        drums(p, style, fill=i in fills)
        if leads[i]:
            melody(p, leads[i])
        pats.append(p)
    # speed and tempo at the very start
    first = pats[order[0]]
    first.effect(0, 0, 0xF, speed)    # bass channel carries the speed,
    first.effect(0, 2, 0xF, tempo)    # the arpeggio channel the tempo
    return pats, order


def write_mod(path, title, patterns, order):
    samples = [(n, name, maker(), vol) for (n, name, maker, vol) in SAMPLES]
    out = bytearray(title.encode('ascii')[:20].ljust(20, b'\0'))
    for k in range(31):
        if k < len(samples):
            n, name, data, vol = samples[k]
            out += name.encode('ascii')[:22].ljust(22, b'\0')
            out += struct.pack('>HBBHH', len(data) // 2, 0, vol, 0, 1)
        else:
            out += b'\0' * 22 + struct.pack('>HBBHH', 0, 0, 0, 0, 1)
    out += bytes((len(order), 127))
    out += bytes(order).ljust(128, b'\0')
    out += b'M.K.'
    for p in patterns:
        out += p.pack()
    for s in samples:
        out += s[2]
    with open(path, 'wb') as f:
        f.write(out)


# ---------------------------------------------------------------- the songs

def title_song():
    """Dusk over the amber plains: A minor, unhurried."""
    A = [[(0, 'E-3'), (6, 'D-3'), (8, 'C-3'), (12, 'A-2')],
         [(0, 'C-3'), (4, 'A-2'), (6, 'C-3'), (8, 'F-3')],
         [(0, 'E-3'), (4, 'G-3'), (6, 'E-3'), (8, 'C-3'), (12, 'D-3')],
         [(0, 'B-2'), (8, 'D-3'), (12, 'G-2')]]
    B = [[(0, 'A-2'), (2, 'C-3'), (4, 'E-3'), (8, 'A-3')],
         [(0, 'G-3'), (4, 'F-3'), (8, 'E-3'), (12, 'C-3')],
         [(0, 'D-3'), (4, 'E-3'), (6, 'D-3'), (8, 'C-3'), (12, 'G-2')],
         [(0, 'B-2'), (4, 'C-3'), (6, 'B-2'), (8, 'G-2'), (15, '^')]]
    C = [[(0, 'F-3'), (4, 'E-3'), (8, 'D-3'), (12, 'A-2')],
         [(0, 'C-3'), (4, 'B-2'), (8, 'A-2')],
         [(0, 'G#2'), (4, 'B-2'), (8, 'E-3'), (12, 'D-3')],
         [(0, 'B-2'), (8, 'G#2'), (14, '^')]]
    prog = ['Am', 'F', 'C', 'G']
    pats, order = song([prog, prog, prog, ['Dm', 'Am', 'E', 'E']], 'calm', [None, A, B, C],
                       [0, 1, 2, 3, 1, 2], 7, 112, fills=(3,))
    return pats, order


def level_song():
    """Amber Reach: E minor, driving."""
    A = [[(0, 'E-3'), (3, 'G-3'), (6, 'B-3'), (8, 'A-3'), (10, 'G-3'), (12, 'F#3'), (14, 'G-3')],
         [(0, 'E-3'), (8, 'C-3'), (12, 'D-3')],
         [(0, 'B-2'), (3, 'D-3'), (6, 'G-3'), (8, 'F#3'), (10, 'E-3'), (12, 'D-3')],
         [(0, 'F#3'), (8, 'A-3'), (12, 'F#3')]]
    B = [[(0, 'B-3'), (6, 'A-3'), (8, 'G-3'), (12, 'E-3')],
         [(0, 'G-3'), (4, 'E-3'), (8, 'C-3'), (12, 'E-3')],
         [(0, 'F#3'), (4, 'A-3'), (8, 'D-3'), (12, 'F#3')],
         [(0, 'D#3'), (8, 'F#3'), (12, 'B-2'), (15, '^')]]
    C = [[(0, 'G-3'), (2, 'F#3'), (4, 'E-3'), (8, 'B-2')],
         [(0, 'C-3'), (2, 'D-3'), (4, 'E-3'), (8, 'G-3')],
         [(0, 'A-3'), (2, 'G-3'), (4, 'F#3'), (8, 'D-3')],
         [(0, 'D#3'), (4, 'F#3'), (8, 'B-3'), (14, '^')]]
    p1 = ['Em', 'C', 'G', 'D']
    p2 = ['Em', 'C', 'D', 'B']
    pats, order = song([p1, p1, p2, p2], 'drive', [None, A, B, C], [0, 1, 2, 1, 3, 2], 6, 138, fills=(2, 3))
    return pats, order


def drift_song():
    """The Drift: D minor, airy."""
    A = [[(0, 'A-2'), (8, 'D-3'), (12, 'E-3')],
         [(0, 'F-3'), (8, 'D-3')],
         [(0, 'C-3'), (4, 'A-2'), (8, 'F-2'), (12, 'A-2')],
         [(0, 'G-2'), (8, 'E-2'), (14, '^')]]
    B = [[(0, 'D-3'), (4, 'F-3'), (8, 'A-3')],
         [(0, 'G-3'), (8, 'F-3'), (12, 'D-3')],
         [(0, 'F-3'), (4, 'E-3'), (8, 'C-3')],
         [(0, 'E-3'), (8, 'C-3'), (12, 'D-3'), (15, '^')]]
    prog = ['Dm', 'Bb', 'F', 'C']
    return song([prog, prog, prog], 'space', [None, A, B], [0, 1, 2, 1, 0], 7, 104)


def fallback_song():
    """The stand-in module for levels without music of their own (the engine plays it silent)."""
    return song([['Am', 'F', 'C', 'G']], 'space', [None], [0], 8, 100)


def main(outdir):
    os.makedirs(outdir, exist_ok=True)
    for name, title, fn in (('0.mod', 'orBix - Dusk', title_song), ('1.mod', 'orBix - Amber Reach', level_song),
                            ('-1.mod', 'orBix - The Drift', drift_song), ('-100.mod', 'orBix - quiet', fallback_song)):
        pats, order = fn()
        write_mod(os.path.join(outdir, name), title, pats, order)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'SND'))
