#!/usr/bin/env python3
"""Synthesises the NPCs' sounds as small mono WAV files in content/audio/npcs/.

Run from the repository root:  python3 content/audio/source/make_npc_sounds.py
Seeded noise and tones, so every run writes the same files.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wavfile  # noqa: E402

RATE = wavfile.RATE
OUT = os.path.join(os.path.dirname(__file__), "..", "npcs")


def write(name, samples):
    wavfile.write(OUT, name, samples, 0.8)


def env(t, total, attack, release):
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def voice(base, seconds, wobble, rate, seed):
    """A hummed syllable: a buzzy tone whose pitch wobbles like speech."""
    rng = random.Random(seed)
    n = int(RATE * seconds)
    out, phase = [], 0.0
    jitter = [rng.uniform(-1, 1) for _ in range(8)]
    for i in range(n):
        t = i / RATE
        k = int(t * rate) % len(jitter)
        f = base * (1 + wobble * jitter[k]) * (1 + 0.05 * math.sin(2 * math.pi * 5 * t))
        phase += 2 * math.pi * f / RATE
        v = 0.6 * math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.1 * math.sin(3 * phase)
        syll = 0.5 + 0.5 * math.sin(2 * math.pi * rate * t - math.pi / 2)
        out.append(v * syll * env(t, seconds, 0.02, 0.1))
    return out


def chomp(seed, seconds):
    """Two wet bites of filtered noise."""
    rng = random.Random(seed)
    n = int(RATE * seconds)
    out, y = [], 0.0
    for i in range(n):
        t = i / RATE
        y = 0.85 * y + 0.15 * rng.uniform(-1, 1)
        bite = max(0.0, math.sin(2 * math.pi * 2.0 * t / seconds * 2)) ** 3
        out.append(y * bite * env(t, seconds, 0.01, 0.05))
    return out


def whoosh(seed, seconds):
    """Rising wind for a take-off."""
    rng = random.Random(seed)
    n = int(RATE * seconds)
    out, y = [], 0.0
    for i in range(n):
        t = i / RATE
        smooth = 0.97 - 0.3 * t / seconds
        y = smooth * y + (1 - smooth) * rng.uniform(-1, 1)
        swell = math.sin(math.pi * t / seconds)
        out.append(y * swell)
    return out


write("ogro_come", chomp(3, 0.6))
write("ogro_fala", voice(110, 0.7, 0.15, 6, 4))
write("cavaleiro_voa", whoosh(5, 1.2))
write("cavaleiro_fala", voice(180, 0.6, 0.12, 7, 6))
write("dino_fala", voice(80, 0.8, 0.2, 4, 7))
write("sereia_fala", voice(330, 0.6, 0.1, 8, 8))
write("beija_flor_fala", voice(900, 0.4, 0.08, 12, 9))
