#!/usr/bin/env python3
"""Synthesises the interface sounds and the typing sounds of the tutorial texts (content/audio/ui).

Run from the repository root:  python3 content/audio/source/make_interface_sounds.py
Built from the same tones and seeded noise as make_sounds.py, so every run writes the same files.
"""
import math
import os
import random

import make_sounds as ms

ms.OUT = os.path.join(os.path.dirname(__file__), "..", "ui")
RATE = ms.RATE


def tick(seed, seconds=0.03, pitch=2400.0, volume=0.5):
    """One key of a toy typewriter: a bright noise click over a tiny pitched ping."""
    rng = random.Random(seed)
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        click = rng.uniform(-1, 1) * math.exp(-t * 260)
        ping = math.sin(2 * math.pi * pitch * t) * math.exp(-t * 120)
        out.append(volume * (0.6 * click + 0.4 * ping))
    return out


def typing(step, count, seed):
    """A run of ticks `step` seconds apart, as long as the source loops it."""
    parts = [(tick(seed + k, pitch=2200 + 180 * (k % 3)), k * step) for k in range(count)]
    out = ms.mix(*parts)
    return out + [0.0] * max(0, int(RATE * step * count) - len(out))


def main():
    C5, E5, G5, A5, C6, E6, G6 = 523.25, 659.25, 783.99, 880.0, 1046.5, 1318.5, 1568.0
    # 4: a panel opens (a soft rising pop)
    ms.write("panel_open", ms.mix((ms.tone(420, 0.18, 0.35, "sine", slide=1.2, release=0.08), 0),
                                  (ms.tone(C6, 0.15, 0.18, "triangle", release=0.1), 0.06)))
    # 5: a switch or a locked book is tapped (a short wooden tock)
    ms.write("toggle", ms.mix((ms.tone(G5, 0.07, 0.4, "triangle", release=0.05), 0),
                              (ms.tone(C5, 0.09, 0.25, "sine", release=0.06), 0.02)))
    # 7: an item arrives in another world through the book list
    ms.write("world_arrive", ms.seq([C6, G5, E6], 0.07, "sine", 0.3))
    # 11: the friends meet at the end of the game
    ms.write("end_cheer", ms.mix((ms.seq([C5, E5, G5, C6, G5, C6, E6], 0.11, volume=0.3), 0),
                                 (ms.tone(G6, 0.9, 0.2, "sine", vibrato=0.012, release=0.6), 0.77)))
    # the tutorial texts type out with these (looped while letters appear)
    ms.write("type_normal", typing(0.06, 8, 100))
    ms.write("type_fast", typing(0.03, 8, 200))


if __name__ == "__main__":
    main()
