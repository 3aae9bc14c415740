#!/usr/bin/env python3
"""Synthesises the medieval fight's sounds as small mono WAV files in content/audio/boss/.

Run from the repository root:  python3 content/audio/source/make_boss_sounds.py
Low thumps, a crash of seeded noise and a rising chime; every run writes the same files.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wavfile  # noqa: E402

RATE = wavfile.RATE
OUT = os.path.join(os.path.dirname(__file__), "..", "boss")
rng = random.Random(92)


def write(name, samples):
    wavfile.write(OUT, name, samples, 0.8)


def thump(seconds, f0, f1, noise=0.3):
    n = int(RATE * seconds)
    out, phase, low = [], 0.0, 0.0
    for i in range(n):
        t = i / n
        f = f0 + (f1 - f0) * t
        phase += 2 * math.pi * f / RATE
        low += 0.2 * (rng.uniform(-1, 1) - low)
        out.append((math.sin(phase) + noise * low) * (1 - t) ** 2)
    return out


def crash(seconds):
    n = int(RATE * seconds)
    out, hp, prev = [], 0.0, 0.0
    for i in range(n):
        x = rng.uniform(-1, 1)
        hp = 0.7 * (hp + x - prev)
        prev = x
        out.append(hp * math.exp(-6 * i / n))
    return out


def chime(seconds, notes):
    n = int(RATE * seconds)
    out = [0.0] * n
    for k, f in enumerate(notes):
        start = int(k * n / (len(notes) + 1))
        for i in range(start, n):
            t = (i - start) / RATE
            out[i] += math.sin(2 * math.pi * f * t) * math.exp(-5 * t) * 0.5
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


write("golpe", mix(thump(0.35, 140, 60), crash(0.15)))          # the giant takes a strike
write("golpe_lunessa", mix(thump(0.2, 520, 260, 0.1), chime(0.3, [880])))  # her strike
write("queda", mix(thump(1.2, 90, 30, 0.6), crash(0.8)))         # the giant falls
write("vaso", chime(0.5, [660, 880, 990]))                       # a vase appears
write("estonteado", mix(crash(0.4), chime(0.6, [1320, 990, 1320])))  # a vase breaks, the giant is stunned
write("portao_fecha", mix(thump(0.6, 110, 50, 0.8), crash(0.5), chime(0.4, [330, 247])))  # the hall gate slams shut
write("passos_gigante", mix(thump(0.5, 70, 40, 0.5), [0.0] * int(RATE * 0.5)))  # the battle's beat
