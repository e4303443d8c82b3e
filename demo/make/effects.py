"""Synthesises the three sound effects and encodes them as Ogg Vorbis with oggenc.

    python3 effects.py OUTDIR     (writes #SHOT.ogg, #EXPLOSION.ogg, #ENEMY.ogg)
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100


def write_wav(path, samples, peak_level=0.89):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = peak_level / peak
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b''.join(struct.pack('<h', int(max(-1, min(1, s * gain)) * 32767)) for s in samples))


def shot():
    """A bright laser zap: a falling pulse wave with a short thump under it."""
    n = int(RATE * 0.2)
    out, phase, sub = [], 0.0, 0.0
    for i in range(n):
        t = i / RATE
        f = 380 + 1500 * math.exp(-t * 28)
        phase += f / RATE
        duty = 0.3 + 0.2 * t / 0.2
        pulse = 1.0 if (phase % 1.0) < duty else -1.0
        sub += (90 + 120 * math.exp(-t * 40)) / RATE
        env = min(1.0, i / 60.0) * math.exp(-t * 17)
        out.append(0.55 * pulse * env + 0.45 * math.sin(2 * math.pi * sub) * math.exp(-t * 35))
    return lowpass(out, 0.45)


def explosion():
    """Rumbling blast: noise through a closing low-pass filter over a falling sine."""
    rng = random.Random(12)
    n = int(RATE * 1.1)
    out, lp1, lp2, ph = [], 0.0, 0.0, 0.0
    for i in range(n):
        t = i / RATE
        cut = 0.02 + 0.5 * math.exp(-t * 6)
        x = rng.uniform(-1, 1)
        if rng.random() < 0.002 * math.exp(-t * 3):
            x *= 6  # crackle
        lp1 += cut * (x - lp1)
        lp2 += cut * (lp1 - lp2)
        ph += (35 + 70 * math.exp(-t * 5)) / RATE
        env = min(1.0, i / 200.0) * math.exp(-t * 3.2)
        out.append((lp2 * 2.2 + 0.8 * math.sin(2 * math.pi * ph) * math.exp(-t * 4)) * env)
    return out


def enemy_hit():
    """Metallic crunch of a hit enemy: two detuned falling squares and a noise burst."""
    rng = random.Random(9)
    n = int(RATE * 0.4)
    out, p1, p2, lp = [], 0.0, 0.0, 0.0
    for i in range(n):
        t = i / RATE
        f = 160 + 760 * math.exp(-t * 9)
        p1 += f / RATE
        p2 += f * 1.51 / RATE
        sq = (1 if p1 % 1 < 0.5 else -1) * 0.5 + (1 if p2 % 1 < 0.5 else -1) * 0.3
        lp += 0.3 * (rng.uniform(-1, 1) - lp)
        env = min(1.0, i / 40.0) * math.exp(-t * 8)
        out.append(sq * env + lp * math.exp(-t * 30) * 0.9)
    return lowpass(out, 0.35)


def lowpass(xs, k):
    y, out = 0.0, []
    for x in xs:
        y += k * (x - y)
        out.append(y)
    return out


def main(outdir):
    os.makedirs(outdir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        # The shot is heard many times a second while the player fires: it sits under the
        # music (its peak 10 dB below the others'), the rarer blasts stay above it.
        for name, fn, level in (('#SHOT', shot, 0.28), ('#EXPLOSION', explosion, 0.89),
                                ('#ENEMY', enemy_hit, 0.89)):
            wav = os.path.join(tmp, 'effect.wav')
            write_wav(wav, fn(), level)
            subprocess.run(['oggenc', '-Q', '-q', '4', '-s', '1', '-o', os.path.join(outdir, name + '.ogg'), wav], check=True)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'SND'))
