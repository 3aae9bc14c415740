#!/usr/bin/env python3
"""Synthesises the sounds of the padlocks, passages and blocked areas as small mono WAV files in
content/audio/puzzles/.

Run from the repository root:  python3 content/audio/source/make_puzzle_sounds.py
Tones, chirps and filtered noise with short envelopes; the noise is seeded, so every run writes
the same files.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wavfile  # noqa: E402

RATE = wavfile.RATE
OUT = os.path.join(os.path.dirname(__file__), "..", "puzzles")


def write(name, samples):
    wavfile.write(OUT, name, samples, 0.8)


def env(t, total, attack, release):
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freq, seconds, attack=0.005, release=0.05, shape="sine", glide=0.0, volume=1.0):
    n = int(RATE * seconds)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = freq + glide * t / seconds
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            v = 1.0 if math.sin(phase) >= 0 else -1.0
        out.append(v * env(t, seconds, attack, release) * volume)
    return out


def noise(seed, seconds, smooth, attack=0.005, release=0.1, volume=1.0):
    """Low-passed noise: `smooth` near 1 gives a dull rumble, near 0 a bright hiss."""
    rng = random.Random(seed)
    n = int(RATE * seconds)
    out, y = [], 0.0
    for i in range(n):
        y = smooth * y + (1 - smooth) * rng.uniform(-1, 1)
        out.append(y * env(i / RATE, seconds, attack, release) * volume)
    return out


def mix(*parts, at=None):
    at = at or [0.0] * len(parts)
    n = max(int(a * RATE) + len(p) for p, a in zip(parts, at))
    out = [0.0] * n
    for p, a in zip(parts, at):
        o = int(a * RATE)
        for i, v in enumerate(p):
            out[o + i] += v
    return out


def main():
    # An object fits in: a wooden clack and a bright rising blip.
    write("encaixe", mix(noise(1, 0.06, 0.6, release=0.05), tone(660, 0.12, glide=440, shape="triangle",
                                                                  volume=0.6), at=[0, 0.03]))
    # Taken out again: the blip falls.
    write("desencaixe", mix(noise(2, 0.05, 0.6, release=0.04), tone(880, 0.14, glide=-400, shape="triangle",
                                                                     volume=0.5), at=[0, 0.02]))
    # Something is released: three chime notes.
    write("liberado", mix(*(tone(f, 0.35, release=0.3, volume=0.5) for f in (784, 988, 1319)),
                          at=[0, 0.08, 0.16]))
    # The portcullis goes up: a chain rattle over a grinding rumble; and comes down with a clang.
    rattle = []
    rng = random.Random(5)
    for k in range(14):
        rattle.append((noise(10 + k, 0.03, 0.2, release=0.02, volume=0.6), 0.07 * k + rng.uniform(0, 0.02)))
    write("grade_sobe", mix(noise(3, 1.05, 0.97, attack=0.05, release=0.2), *(r for r, _ in rattle),
                            at=[0.0] + [a for _, a in rattle]))
    write("grade_desce", mix(noise(4, 0.6, 0.96, attack=0.02, release=0.2), tone(180, 0.5, release=0.45,
                                                                                    shape="triangle"),
                             tone(271, 0.4, release=0.35, volume=0.5), at=[0, 0.45, 0.45]))
    # The kitchen door: a creak (a wobbling squeak) and a wooden thud.
    creak = []
    n = int(RATE * 0.55)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 420 + 160 * math.sin(2 * math.pi * 7 * t) + 200 * t
        phase += 2 * math.pi * f / RATE
        creak.append((1.0 if math.sin(phase) > 0.6 else -0.3) * env(t, 0.55, 0.04, 0.15) * 0.4)
    write("porta_abre", creak)
    write("porta_fecha", mix(noise(6, 0.18, 0.93, release=0.15), tone(110, 0.2, release=0.18, volume=0.9)))
    # Walking through a door between rooms: a latch click, a low short creak and the door swinging to.
    swing = []
    n = int(RATE * 0.4)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 260 + 90 * math.sin(2 * math.pi * 5 * t) - 120 * t
        phase += 2 * math.pi * f / RATE
        swing.append((1.0 if math.sin(phase) > 0.5 else -0.3) * env(t, 0.4, 0.03, 0.12) * 0.3)
    write("porta_passagem", mix(tone(1400, 0.03, release=0.02, shape="square", volume=0.25),
                                noise(14, 0.04, 0.5, release=0.03, volume=0.5), swing,
                                noise(15, 0.16, 0.93, release=0.13, volume=0.8),
                                tone(95, 0.18, release=0.16, volume=0.7), at=[0, 0.01, 0.08, 0.5, 0.5]))
    # A fire catches: a noise swell that brightens, then crackles.
    whoosh = [v * (0.3 + 0.7 * i / len(noise(7, 0.5, 0.7))) for i, v in enumerate(noise(7, 0.5, 0.7, attack=0.2,
                                                                                          release=0.25))]
    crackle = []
    rng = random.Random(8)
    for k in range(10):
        crackle.append((noise(20 + k, 0.015, 0.1, release=0.01, volume=0.7), 0.45 + rng.uniform(0, 0.5)))
    write("fogo_acende", mix(whoosh, *(c for c, _ in crackle), at=[0.0] + [a for _, a in crackle]))
    # Water fills a bucket: bubbling blips going up.
    bubbles = [tone(300 + 60 * k + (k % 3) * 40, 0.06, release=0.05, glide=300, volume=0.5) for k in range(9)]
    write("agua_enche", mix(noise(9, 0.7, 0.85, attack=0.05, release=0.3, volume=0.4), *bubbles,
                            at=[0.0] + [0.06 * k for k in range(9)]))
    # Leaves rustle as the ferns part.
    write("folhas", mix(noise(11, 0.45, 0.35, attack=0.08, release=0.25, volume=0.5),
                        noise(12, 0.3, 0.3, attack=0.05, release=0.2, volume=0.4), at=[0, 0.15]))
    # The floor button clicks down.
    write("botao", mix(tone(520, 0.05, release=0.04, shape="square", volume=0.3),
                       noise(13, 0.08, 0.8, release=0.06), at=[0, 0.01]))
    # The ship's bell rings: a struck clang with inharmonic partials dying away, twice.
    ding = mix(*(tone(f, 1.2, attack=0.002, release=1.1, volume=v) for f, v in
                 ((587, 0.6), (1175, 0.35), (1410, 0.25), (2050, 0.15))))
    write("sino", mix(ding, ding, at=[0, 0.45]))
    # Water on a fire: a hiss of steam that fades.
    write("vapor", mix(noise(16, 0.9, 0.2, attack=0.03, release=0.6, volume=0.55),
                       noise(17, 0.5, 0.6, attack=0.02, release=0.3, volume=0.3), at=[0, 0.05]))

    # Bats wake and fly off: quick wing flaps with a few high squeaks over them.
    flaps = [noise(20 + k, 0.06, 0.55, attack=0.005, release=0.04, volume=0.45) for k in range(10)]
    squeaks = [tone(f, 0.07, release=0.05, shape="triangle", glide=g, volume=0.25)
               for f, g in ((2900, 700), (3300, -500), (3100, 600))]
    write("morcegos", mix(*flaps, *squeaks,
                          at=[0.08 * k for k in range(10)] + [0.1, 0.37, 0.62]))


if __name__ == "__main__":
    main()
