#!/usr/bin/env python3
"""Synthesises the sounds of the tilt pieces and the pirate deck as small mono WAV files in
content/audio/puzzles/ and content/audio/pirates/.

Run from the repository root:  python3 content/audio/source/make_tilt_sounds.py
Built from the puzzle sounds' tones and seeded noise, so every run writes the same files.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_puzzle_sounds as p  # noqa: E402

PIRATES = os.path.join(os.path.dirname(__file__), "..", "pirates")


def to(folder, name, samples):
    p.OUT = folder
    p.write(name, samples)


def main():
    puzzles = os.path.join(os.path.dirname(__file__), "..", "puzzles")
    # A loop of stone rumbling over stone.
    to(puzzles, "pedra_rola", p.mix(p.noise(21, 0.8, 0.985, attack=0.02, release=0.02),
                                    p.tone(70, 0.8, attack=0.02, release=0.02, volume=0.5)))
    to(puzzles, "relogio_abre", p.mix(p.tone(660, 0.1, shape="triangle"), p.tone(990, 0.15, volume=0.6),
                                      at=[0.0, 0.08]))
    to(puzzles, "relogio_fecha", p.mix(p.tone(990, 0.1, shape="triangle"), p.tone(550, 0.18, volume=0.6),
                                       at=[0.0, 0.08]))
    # The pirate deck and its captain.
    to(PIRATES, "chegada", p.mix(p.noise(31, 0.9, 0.97, attack=0.1, release=0.4),
                                 p.tone(110, 0.9, glide=60, release=0.4, volume=0.6)))
    to(PIRATES, "mira", p.tone(420, 0.4, glide=260, shape="triangle", release=0.1, volume=0.6))
    to(PIRATES, "tiro", p.mix(p.noise(32, 0.5, 0.9, attack=0.002, release=0.4),
                              p.tone(80, 0.4, glide=-40, release=0.35)))
    to(PIRATES, "rebate", p.mix(p.tone(1200, 0.25, glide=-300, shape="triangle", release=0.2),
                                p.noise(33, 0.1, 0.3, release=0.08, volume=0.4)))
    to(PIRATES, "cai", p.mix(p.noise(34, 0.5, 0.95, attack=0.002, release=0.4),
                             p.tone(60, 0.45, release=0.4, volume=0.8)))
    to(PIRATES, "some", p.mix(p.noise(35, 1.4, 0.9, attack=0.1, release=0.8, volume=0.5),
                              p.tone(300, 1.4, glide=-220, release=0.8, volume=0.6)))
    to(PIRATES, "risada", p.mix(*(p.tone(f, 0.12, shape="square", release=0.06, volume=0.3)
                                  for f in (330, 300, 330, 280)), at=[0.0, 0.16, 0.32, 0.48]))
    to(PIRATES, "medalhao", p.mix(*(p.tone(f, 0.4, release=0.3, volume=0.5) for f in (659, 880, 1175)),
                                  at=[0.0, 0.1, 0.2]))
    to(PIRATES, "alavanca", p.mix(p.noise(36, 0.3, 0.9, release=0.2, volume=0.6),
                                  p.tone(200, 0.3, glide=120, shape="triangle", release=0.2, volume=0.5)))


if __name__ == "__main__":
    main()
