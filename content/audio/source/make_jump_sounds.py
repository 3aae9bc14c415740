#!/usr/bin/env python3
"""Synthesises the jump, landing and climbing sounds as small mono WAV files in
content/audio/player/.

Run from the repository root:  python3 content/audio/source/make_jump_sounds.py
A rising chirp for the take-off, a soft thud with a puff for the landing, three quick scrapes
for a climb; the noise is seeded, so every run writes the same files.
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
    wavfile.write(OUT, name, samples, 0.7)


def env(t, total, attack, release):
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def chirp(f0, f1, seconds, attack=0.01, release=0.08):
    out, phase = [], 0.0
    n = int(RATE * seconds)
    for i in range(n):
        t = i / RATE
        f = f0 + (f1 - f0) * (t / seconds) ** 0.7
        phase += 2 * math.pi * f / RATE
        out.append(2 / math.pi * math.asin(math.sin(phase)) * env(t, seconds, attack, release))
    return out


def noise(seed, seconds, smooth, attack=0.005, release=0.1):
    rng = random.Random(seed)
    out, y = [], 0.0
    n = int(RATE * seconds)
    for i in range(n):
        y = smooth * y + (1 - smooth) * rng.uniform(-1, 1)
        out.append(y * env(i / RATE, seconds, attack, release))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def main():
    write("lunessa_jump", mix(chirp(330, 880, 0.28), [0.3 * s for s in noise(7, 0.2, 0.6)]))
    thud = [math.sin(2 * math.pi * 90 * i / RATE) * math.exp(-i / (RATE * 0.05))
            for i in range(int(RATE * 0.25))]
    write("land", mix(thud, [0.4 * s for s in noise(11, 0.22, 0.85, release=0.15)]))
    scrape = []
    for k in range(3):
        scrape += noise(20 + k, 0.09, 0.4, attack=0.01, release=0.05) + silence(0.06)
    write("climb", scrape)


if __name__ == "__main__":
    main()
