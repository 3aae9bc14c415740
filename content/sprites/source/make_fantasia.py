#!/usr/bin/env python3
"""Draws the Fantasy lagoon and beanstalk garden and the labyrinth's puzzle pieces, as flat SVG in
the style of make_worlds.py.

Run from the repository root:  python3 content/sprites/source/make_fantasia.py
Rooms at 50 design units per world unit; props at 100 pixels per unit, centred on their object.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_rooms import INK, circle, ellipse, line, path, poly, rect, tufts, write  # noqa: E402
from make_puzzles import prop  # noqa: E402
from make_worlds import room  # noqa: E402


def star(x, y, r, fill):
    pts = []
    for k in range(10):
        import math
        a = math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((x + rr * math.cos(a), y - rr * math.sin(a)))
    return poly(pts, fill, 3)


def lagoa_deco(b, w, fy, rng):
    b.append(circle(140, 60, 32, "#fffde7", 4))
    for x in range(0, int(w), 80):
        b.append(ellipse(x + 40, fy - 30, 50, 40, "#4db6ac", 4))
    b.append(rect(0, fy - 30, w, 30, "#4db6ac", sw=0))
    b.append(line(0, fy, w, fy, INK, 4))
    b.append(tufts(rng, 10, fy + 15, w - 10, 490, "#80cbc4", 60, 6))


def feijao_deco(b, w, fy, rng):
    for k in range(6):
        b.append(ellipse(60 + k * 140, 60 + (k % 2) * 30, 60, 24, "#ffffff", 3))
    b.append(line(0, fy, w, fy, INK, 4))
    for x in range(0, int(w), 60):
        b.append(ellipse(x + 30, fy - 16, 30, 22, "#66bb6a", 4))
    b.append(tufts(rng, 10, fy + 15, w - 10, 490, "#7cb342", 60, 6))


def main():
    write("worlds/fantasia/lagoa.svg", room(22, "#4fc3f7", 3.5, "#c5e1a5", lagoa_deco, 81))
    write("worlds/fantasia/pefeijao.svg", room(16, "#81d4fa", 3.5, "#aed581", feijao_deco, 82))
    write("worlds/fantasia/beco.svg", prop(200, 160, ellipse(100, 90, 94, 64, "#7e57c2", 5) + star(100, 80, 22, "#fff59d")))
    write("worlds/fantasia/bola_cristal.svg", prop(60, 60, circle(30, 28, 24, "#b3e5fc", 4) +
          circle(22, 20, 7, "#ffffff", 0, "none") + rect(14, 48, 32, 10, "#8d6e63", 3, sw=3)))
    write("worlds/fantasia/placa_inclinada.svg", prop(300, 40, rect(4, 8, 292, 24, "#ffd54f", 8, sw=4) +
          poly([(130, 40), (150, 10), (170, 40)], "#8d6e63", 3)))
    write("worlds/fantasia/ponteiro_lua.svg", prop(60, 60, circle(30, 30, 24, "#fff59d", 4) +
          circle(40, 24, 20, "#5e35b1", 0, "none")))
    write("worlds/fantasia/chave_lua.svg", prop(70, 40, circle(16, 20, 13, "#fff176", 4) +
          rect(28, 16, 38, 8, "#fff176", 2, sw=3) + rect(54, 22, 8, 12, "#fff176", 1, sw=3)))
    write("worlds/fantasia/centro.svg", prop(500, 400, ellipse(250, 200, 240, 190, "#b39ddb", 4) +
          star(250, 150, 40, "#fff59d")))
    write("worlds/fantasia/portao_lua.svg", prop(60, 130, rect(6, 6, 48, 120, "#4527a0", 20, sw=4) +
          circle(30, 40, 12, "#fff59d", 3)))
    write("worlds/fantasia/sebe_volta.svg", prop(70, 130, ellipse(35, 65, 32, 60, "#7e57c2", 4)))
    write("worlds/fantasia/buzio.svg", prop(60, 60, path("M10 50 Q30 0 54 30 Q40 50 10 50 Z", "#ffccbc", 4)))
    write("worlds/fantasia/placa_nuvem.svg", prop(130, 90, ellipse(65, 50, 60, 34, "#ffffff", 4) +
          ellipse(45, 35, 26, 20, "#ffffff", 0, "none")))
    write("worlds/fantasia/abismo.svg", prop(100, 240, rect(4, 4, 92, 232, "#311b92", 10, sw=4) +
          star(50, 60, 12, "#fff59d") + star(40, 170, 9, "#fff59d")))
    cols = ["#e53935", "#fb8c00", "#fdd835", "#43a047", "#1e88e5", "#8e24aa"]
    bands = "".join(rect(0, 20 + i * 30, 140, 30, c, sw=0) for i, c in enumerate(cols))
    write("worlds/fantasia/ponte_arcoiris.svg", prop(140, 220, bands))
    write("worlds/fantasia/fonte_lua.svg", prop(140, 140, rect(20, 70, 100, 60, "#90a4ae", 8, sw=4) +
          circle(70, 40, 30, "#fff59d", 4) + circle(82, 34, 24, "#90a4ae", 0, "none")))
    write("worlds/fantasia/mare.svg", prop(1000, 200, rect(0, 0, 1000, 200, "#29b6f6", 20, sw=4) +
          "".join(path(f"M{x} 30 q25 -20 50 0", "none", 5, "#e1f5fe") for x in range(30, 960, 90))))
    # The dry lagoon bed: cracked sandy mud, so it reads as the place the water will fill.
    write("worlds/fantasia/leito.svg", prop(1000, 220, ellipse(500, 110, 496, 100, "#e6c79c", 4) +
          "".join(path(f"M{x} {y} l22 14 l-10 20", "none", 3, "#b08a5a")
                  for x, y in ((220, 80), (420, 120), (620, 70), (780, 130), (330, 150)))))
    write("worlds/fantasia/estrela_mar.svg", prop(60, 60, star(30, 32, 26, "#ff7043")))
    write("worlds/fantasia/nicho_estrela.svg", prop(100, 100, rect(10, 10, 80, 80, "#90a4ae", 12, sw=4) +
          star(50, 52, 28, "#607d8b")))
    write("worlds/fantasia/barquinho.svg", prop(80, 60, poly([(4, 30), (76, 30), (60, 56), (20, 56)], "#ffffff", 4) +
          poly([(40, 4), (40, 30), (62, 30)], "#fff176", 3)))
    write("worlds/fantasia/lama.svg", prop(100, 70, ellipse(50, 40, 46, 26, "#6d4c41", 4) +
          ellipse(36, 32, 10, 6, "#8d6e63", 0, "none")))
    write("worlds/fantasia/bica.svg", prop(100, 120, rect(30, 10, 40, 100, "#90a4ae", 8, sw=4) +
          path("M50 30 Q80 30 80 60", "none", 8, "#4fc3f7")))
    # The garden shed: warm planks, a round window, a red roof (grey walls read as unfinished).
    write("worlds/fantasia/galpao.svg", prop(300, 260, rect(30, 100, 240, 150, "#ffb74d", sw=5) +
          "".join(line(30, y, 270, y, "#ef8f00", 3) for y in (140, 180, 220)) +
          poly([(10, 110), (150, 10), (290, 110)], "#e57373", 5) + circle(150, 72, 18, "#81d4fa", 4) +
          rect(120, 160, 60, 90, "#8d6e63", sw=4) + circle(168, 208, 4, INK, 0)))
    write("worlds/fantasia/regador.svg", prop(80, 70, rect(14, 20, 44, 44, "#66bb6a", 6, sw=4) +
          line(58, 34, 78, 14, INK, 6) + path("M20 20 Q36 0 52 20", "none", 4, INK)))
    write("worlds/fantasia/vaso.svg", prop(100, 90, poly([(10, 20), (90, 20), (76, 86), (24, 86)], "#ff8a65", 4) +
          rect(6, 10, 88, 16, "#ff7043", 4, sw=4)))
    write("worlds/fantasia/broto.svg", prop(60, 60, path("M30 58 L30 20 Q10 10 14 30 M30 26 Q50 6 48 28", "none", 6, "#43a047")))
    write("worlds/fantasia/pe_feijao.svg", prop(80, 320, path("M40 320 Q10 240 44 160 Q70 90 36 0", "none", 12, "#43a047") +
          ellipse(20, 220, 18, 10, "#66bb6a", 3) + ellipse(60, 120, 18, 10, "#66bb6a", 3)))
    write("worlds/fantasia/ninho.svg", prop(100, 50, ellipse(50, 30, 46, 18, "#8d6e63", 4) +
          path("M10 26 Q50 44 90 26", "none", 3, "#5d4037")))


if __name__ == "__main__":
    main()
