#!/usr/bin/env python3
"""Synthesises the player characters' footsteps and effects as small mono WAV files.

Run from the repository root:  python3 content/audio/source/make_sounds.py
Everything is made from sine and triangle tones and filtered noise with short envelopes, so the
files are tiny and the same on every run (the noise is seeded).
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wavfile  # noqa: E402

RATE = wavfile.RATE
OUT = os.path.join(os.path.dirname(__file__), "..", "player")


def write(name, samples):
    wavfile.write(OUT, name, samples, 0.85, only_louder=True)


def envelope(i, n, attack, release):
    t = i / RATE
    total = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def noise_burst(seed, seconds, cutoff, body_hz, body_mix, volume=0.8):
    """A footstep: low-passed noise with a short pitched thump underneath."""
    rng = random.Random(seed)
    n = int(RATE * seconds)
    alpha = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
    y = 0.0
    out = []
    for i in range(n):
        y += alpha * (rng.uniform(-1, 1) - y)
        t = i / RATE
        thump = math.sin(2 * math.pi * body_hz * t * (1.0 - 0.4 * t / seconds))
        decay = math.exp(-t * 38)
        out.append(volume * (y * (1 - body_mix) * 2.2 + thump * body_mix) * decay * envelope(i, n, 0.002, 0.01))
    return out


def tone(freq, seconds, volume=0.5, shape="sine", vibrato=0.0, slide=0.0, attack=0.01, release=0.08):
    n = int(RATE * seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + slide * t / seconds) * (1 + vibrato * math.sin(2 * math.pi * 5.5 * t))
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        else:  # triangle
            v = 2 / math.pi * math.asin(math.sin(phase))
        out.append(volume * v * envelope(i, n, attack, release))
    return out


def mix(*parts):
    n = max(len(p) for p, _ in parts)
    out = [0.0] * n
    for p, offset in parts:
        start = int(offset * RATE)
        for i, v in enumerate(p):
            if start + i < n:
                out[start + i] += v
            else:
                out.append(v)
                n += 1
    return out


def seq(notes, step, shape="triangle", volume=0.35, length=None):
    parts = [(tone(f, length or step * 1.6, volume, shape, release=0.12), i * step) for i, f in enumerate(notes)]
    return mix(*parts)


def snore(seconds=2.4):
    """A soft snore: a breathing noise that swells in and a low purr out."""
    rng = random.Random(7)
    n = int(RATE * seconds)
    y = 0.0
    out = []
    for i in range(n):
        t = i / RATE
        y += 0.05 * (rng.uniform(-1, 1) - y)
        breath = max(0.0, math.sin(math.pi * t / (seconds * 0.55))) if t < seconds * 0.55 else 0.0
        purr_t = t - seconds * 0.55
        purr = 0.0
        if purr_t > 0:
            purr = math.sin(math.pi * purr_t / (seconds * 0.45)) * math.sin(2 * math.pi * 70 * t) * \
                (0.6 + 0.4 * math.sin(2 * math.pi * 18 * t))
        out.append(0.5 * y * breath * 3 + 0.35 * purr)
    return out


def main():
    # footsteps: the last clip of each list never plays (the step routine stops one short)
    for k in range(4):
        write(f"step_wood_{k}", noise_burst(10 + k, 0.16, 1800 + 200 * k, 140 + 10 * k, 0.45))
        write(f"step_straw_{k}", noise_burst(20 + k, 0.2, 4200 + 300 * k, 110 + 8 * k, 0.15, 0.6))
        write(f"step_grass_{k}", noise_burst(30 + k, 0.18, 2600 + 250 * k, 90 + 6 * k, 0.25, 0.55))
    C5, E5, G5, A5, C6, E6, G6 = 523.25, 659.25, 783.99, 880.0, 1046.5, 1318.5, 1568.0
    write("arrive", mix((tone(300, 0.5, 0.3, "sine", slide=2.0, release=0.2), 0), (seq([G5, C6, E6], 0.08), 0.3)))
    write("key_caught", mix((seq([C5, E5, G5, C6, E6, G6], 0.07, volume=0.32), 0),
                            (tone(C6, 0.6, 0.25, "sine", vibrato=0.01, release=0.4), 0.42)))
    write("book_leave", mix((tone(900, 0.7, 0.3, "sine", slide=-0.7, release=0.3), 0),
                            (seq([E6, C6, G5, E5], 0.09, volume=0.25), 0.1)))
    write("orvik_snore", snore())
    write("lunessa_sigh", tone(440, 0.9, 0.25, "sine", slide=-0.3, vibrato=0.01, attack=0.2, release=0.5))
    write("lunessa_hum_0", seq([A5, C6, A5, G5], 0.14, "sine", 0.25))
    write("lunessa_hum_1", seq([G5, E5, G5, A5], 0.14, "sine", 0.25))
    write("key_used", mix((tone(G6, 0.8, 0.25, "sine", release=0.6), 0), (tone(C6, 0.8, 0.25, "sine", release=0.6), 0.05)))


if __name__ == "__main__":
    main()
