#!/usr/bin/env python3
"""Draws the arrival rooms of Fantasy, Detective and Pirates, the Jurassic cave and mountain, their
props and the six worlds' small scenery pieces, as flat SVG in the style of make_rooms.py.

Run from the repository root:  python3 content/sprites/source/make_worlds.py
Rooms at 50 design units per world unit (pictures 11 high round 10-high rooms, as the camp);
props at 100 pixels per unit, centred on their object. The output is the same on every run.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_rooms import INK, MARGIN, U, circle, ellipse, line, path, poly, rect, svg, tufts, write  # noqa: E402
from make_puzzles import prop  # noqa: E402


def room(w_units, back, wall_h_units, floor, deco, seed):
    """A 10-high room w_units wide whose back (sky or wall) meets the floor at wall_h_units from
    the top; deco(b, w, floor_y, rng) adds the room's own shapes. Half a unit more above and below."""
    w, h = w_units * U, 10 * U
    floor_y = wall_h_units * U
    rng = random.Random(seed)
    b = [rect(0, 0, w, floor_y, back, sw=0), rect(0, floor_y, w, h - floor_y, floor, sw=4)]
    deco(b, w, floor_y, rng)
    H = h + 2 * MARGIN
    out = [rect(0, 0, w, H, back, sw=0), f'<g transform="translate(0 {MARGIN:g})">', "".join(b), "</g>",
           rect(0, h + MARGIN, w, MARGIN, floor, sw=0), line(0, h + MARGIN, w, h + MARGIN, floor, 6)]
    return svg(w_units, 11, "".join(out))


def fan_deco(b, w, fy, rng):
    for k in range(7):  # stars in the violet dusk
        x, y = rng.uniform(30, w - 30), rng.uniform(15, fy - 90)
        b.append(path(f"M{x} {y - 9} L{x + 3} {y - 3} L{x + 9} {y} L{x + 3} {y + 3} L{x} {y + 9} L{x - 3} {y + 3} "
                      f"L{x - 9} {y} L{x - 3} {y - 3} Z", "#fff59d", 2))
    b.append(circle(w - 140, 50, 30, "#fffde7", 4))
    b.append(circle(w - 128, 42, 26, "#b39ddb", 0, "none"))
    for x in range(0, int(w), 70):  # the hedge wall of the labyrinth
        b.append(ellipse(x + 35, fy - 40, 44, 46, "#7e57c2", 4))
    b.append(rect(0, fy - 40, w, 40, "#7e57c2", sw=0))
    b.append(line(0, fy, w, fy, INK, 4))
    # the moon gate in the middle of the hedge
    b.append(path(f"M{w / 2 - 60} {fy} L{w / 2 - 60} {fy - 70} A60 60 0 0 1 {w / 2 + 60} {fy - 70} L{w / 2 + 60} {fy} Z",
                  "#4527a0", 5))
    b.append(path(f"M{w / 2 - 40} {fy} L{w / 2 - 40} {fy - 66} A40 40 0 0 1 {w / 2 + 40} {fy - 66} L{w / 2 + 40} {fy} Z",
                  "#311b92", 3))
    # a winding path of pale stones
    for k in range(18):
        x = 40 + k * (w - 80) / 17
        y = fy + 80 + math.sin(k * 0.7) * 50
        b.append(ellipse(x, y, 18, 9, "#d1c4e9", 3))
    b.append(tufts(rng, 10, fy + 15, w - 10, 490, "#9575cd", 120, 7))


def det_deco(b, w, fy, rng):
    for x in range(0, int(w), 60):  # striped wallpaper
        b.append(rect(x, 0, 30, fy, "#a1887f", sw=0))
    b.append(rect(0, fy - 24, w, 24, "#5d4037", sw=4))  # skirting
    for x in range(0, int(w), 80):  # floorboards
        b.append(line(x, fy, x, 500, "#6d4c41", 3))
    # a window with the night rain, a framed picture, a map (the safe is a prop of its own)
    b.append(rect(w * 0.22, 40, 120, 110, "#37474f", sw=6))
    b.append(line(w * 0.22 + 60, 40, w * 0.22 + 60, 150, INK, 5))
    b.append(line(w * 0.22, 95, w * 0.22 + 120, 95, INK, 5))
    for _ in range(12):
        x, y = w * 0.22 + rng.uniform(8, 112), rng.uniform(48, 140)
        b.append(line(x, y, x - 4, y + 10, "#90caf9", 2))
    b.append(rect(w * 0.55, 60, 80, 60, "#ffca28", sw=5))
    b.append(circle(w * 0.55 + 40, 90, 16, "#8d6e63", 3))
    b.append(rect(w * 0.78, 60, 60, 80, "#4fc3f7", sw=5))  # a map of the town with a red pin
    b.append(line(w * 0.78 + 10, 80, w * 0.78 + 50, 120, "#ffffff", 3))
    b.append(circle(w * 0.78 + 38, 92, 6, "#e53935", 3))
    b.append(ellipse(w * 0.5, fy + 120, 200, 50, "#b71c1c", 5))  # the rug
    b.append(ellipse(w * 0.5, fy + 120, 170, 36, "#e57373", 0, "none"))


def pir_deco(b, w, fy, rng):
    b.append(rect(0, fy - 50, w, 50, "#29b6f6", sw=4))  # the sea
    for k in range(14):
        x = rng.uniform(20, w - 20)
        b.append(path(f"M{x - 14} {fy - 25} Q{x - 7} {fy - 33} {x} {fy - 25} Q{x + 7} {fy - 33} {x + 14} {fy - 25}",
                      "none", 3, "#e1f5fe"))
    b.append(circle(140, 60, 34, "#fff176", 4))
    for cx in (420, 900, 1200):  # clouds
        b.append(ellipse(cx, 70, 50, 18, "#ffffff", 3))
    # a ship's mast far out at sea
    b.append(path(f"M{w - 300} {fy - 50} L{w - 180} {fy - 50} L{w - 200} {fy - 30} L{w - 280} {fy - 30} Z", "#6d4c41", 3))
    b.append(line(w - 240, fy - 50, w - 240, fy - 130, INK, 4))
    b.append(poly([(w - 240, fy - 125), (w - 200, fy - 70), (w - 240, fy - 70)], "#eceff1", 3))
    # the wet sand line, shells and the X in the sand
    b.append(path(f"M0 {fy + 10} Q{w / 4} {fy + 30} {w / 2} {fy + 12} Q{w * 3 / 4} {fy - 4} {w} {fy + 14} L{w} {fy} L0 {fy} Z",
                  "#e0c283", 0, "none"))
    for _ in range(14):
        x, y = rng.uniform(30, w - 30), rng.uniform(fy + 40, 480)
        b.append(ellipse(x, y, 6, 4, rng.choice(("#ffab91", "#fff8e1", "#f48fb1")), 2))
    x0, y0 = w * 0.62, fy + 150
    b.append(line(x0 - 22, y0 - 14, x0 + 22, y0 + 14, "#c62828", 7))
    b.append(line(x0 - 22, y0 + 14, x0 + 22, y0 - 14, "#c62828", 7))


def caverna_deco(b, w, fy, rng):
    for k in range(0, int(w), 90):  # stalactites
        d = rng.uniform(40, 90)
        b.append(poly([(k, 0), (k + 45, d), (k + 90, 0)], "#4e342e", 4))
    b.append(path(f"M0 {fy} Q{w * 0.2} {fy - 50} {w * 0.4} {fy - 20} Q{w * 0.7} {fy - 60} {w} {fy - 10} L{w} {fy} Z",
                  "#5d4037", 4))
    for _ in range(10):  # glowing mushrooms along the back
        x = rng.uniform(30, w - 30)
        b.append(rect(x - 3, fy - 14, 6, 14, "#efebe9", sw=2))
        b.append(ellipse(x, fy - 14, 11, 7, "#80deea", 2))
    for _ in range(18):
        x, y = rng.uniform(20, w - 20), rng.uniform(fy + 20, 490)
        b.append(ellipse(x, y, rng.uniform(8, 16), rng.uniform(4, 7), "#6d5a4d", 2, "#4e342e"))


def montanha_deco(b, w, fy, rng):
    b.append(poly([(0, fy), (180, 40), (360, fy)], "#8d6e63", 4))
    b.append(poly([(260, fy), (560, 10), (860, fy)], "#795548", 4))
    b.append(poly([(520, 34), (560, 10), (600, 34), (575, 44), (545, 38)], "#eceff1", 3))
    b.append(poly([(700, fy), (880, 60), (w, fy)], "#a1887f", 4))
    for cx, cy in ((150, 40), (700, 30)):
        b.append(ellipse(cx, cy, 46, 16, "#ffffff", 3))
    # the lava crack running across the far floor
    b.append(path(f"M{w * 0.62} {fy} L{w * 0.6} {fy + 40} L{w * 0.64} {fy + 80} L{w * 0.61} {fy + 120}",
                  "none", 10, "#ff7043"))
    b.append(tufts(rng, 10, fy + 15, w - 10, 490, "#6d8b3a", 80, 7))


def flor(wilted):
    # The giant flower of the plateau, 1.6 x 2.2 units; wilted it droops grey.
    b = [rect(70, 120, 20, 100, "#558b2f", sw=4)]
    b.append(ellipse(55, 170, 30, 12, "#7cb342", 3))
    b.append(ellipse(105, 150, 30, 12, "#7cb342", 3))
    if wilted:
        b.append(path("M80 125 Q40 110 30 150", "none", 8, "#8d6e63"))
        b.append(ellipse(30, 155, 26, 18, "#bcaaa4", 4))
    else:
        for k in range(8):
            a = math.radians(k * 45)
            b.append(ellipse(80 + math.cos(a) * 34, 70 + math.sin(a) * 34, 22, 14, "#ec407a", 4,
                             extra=f' transform="rotate({k * 45} {80 + math.cos(a) * 34:.1f} {70 + math.sin(a) * 34:.1f})"'))
        b.append(circle(80, 70, 20, "#ffee58", 4))
    b.append(line(40, 218, 120, 218, INK, 5))
    return prop(160, 222, "".join(b))


def teia():
    # The giant web across the cave's side passage, 2.4 x 2.4 units.
    b = []
    for k in range(8):
        a = math.radians(k * 45)
        b.append(line(120, 120, 120 + math.cos(a) * 112, 120 + math.sin(a) * 112, "#eceff1", 4))
    for r in (30, 60, 90):
        pts = [(120 + math.cos(math.radians(k * 45)) * r, 120 + math.sin(math.radians(k * 45)) * r) for k in range(8)]
        b.append(path("M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z", "none", 3, "#eceff1"))
    return prop(240, 240, "".join(b))


def altar():
    # The flat stone altar, 1.6 x 0.9 units.
    b = [rect(10, 20, 140, 40, "#9e9e9e", 6, sw=5), rect(30, 60, 100, 26, "#757575", 4, sw=5)]
    return prop(160, 90, "".join(b))


def carne():
    # The meat on its bone, 0.8 x 0.5 units.
    b = [line(8, 38, 72, 12, "#fff8e1", 10), circle(8, 40, 7, "#fff8e1", 3), circle(72, 10, 7, "#fff8e1", 3),
         ellipse(40, 25, 24, 16, "#d84315", 4)]
    return prop(80, 50, "".join(b))


def cabana():
    # The beach hut, 3.0 x 2.4 units.
    b = [rect(40, 100, 220, 136, "#d7a86e", sw=6), poly([(10, 110), (150, 10), (290, 110)], "#f9a825", 6)]
    for x in range(30, 280, 30):
        b.append(line(x, 110 - (x - 10) * 0 if False else 110, x + 6, 80, "#c77c02", 3))
    b.append(rect(125, 150, 50, 86, "#5d4037", sw=4))
    b.append(line(30, 236, 270, 236, INK, 6))
    return prop(300, 240, "".join(b))


def palmeira():
    # A palm, 1.8 x 3.2 units.
    b = [path("M84 320 Q76 200 96 80 L108 80 Q92 200 100 320 Z", "#8d6e63", 4)]
    for k in range(5):
        a = math.radians(200 + k * 35)
        x2, y2 = 102 + math.cos(a) * 80, 80 + math.sin(a) * 46
        b.append(path(f"M102 80 Q{(102 + x2) / 2:.0f} {y2 - 30:.0f} {x2:.0f} {y2:.0f}", "none", 14, "#2e7d32"))
        b.append(path(f"M102 80 Q{(102 + x2) / 2:.0f} {y2 - 30:.0f} {x2:.0f} {y2:.0f}", "none", 8, "#66bb6a"))
    b.append(line(70, 318, 114, 318, INK, 5))
    return prop(200, 320, "".join(b))


def escrivaninha():
    # The detective's desk, 2.6 x 1.4 units.
    b = [rect(10, 30, 240, 30, "#6d4c41", 4, sw=5), rect(20, 60, 60, 78, "#5d4037", sw=5), rect(180, 60, 60, 78, "#5d4037", sw=5),
         rect(150, 8, 50, 24, "#fff59d", sw=3), path("M60 30 L70 4 L90 4 L100 30 Z", "#43a047", 3)]
    b.append(line(10, 138, 250, 138, INK, 5))
    return prop(260, 140, "".join(b))


def cabideiro():
    # The coat stand, 0.9 x 2.2 units, with the trench coat and hat.
    b = [rect(40, 20, 10, 196, "#5d4037", sw=3), path("M20 216 L45 196 L70 216", "none", 6, INK),
         path("M22 60 L45 40 L68 60 L64 150 L26 150 Z", "#a1887f", 4), ellipse(45, 22, 26, 8, "#5d4037", 3),
         rect(33, 4, 24, 18, "#5d4037", 3, sw=3)]
    return prop(90, 220, "".join(b))


def arbusto_lua():
    # A round violet bush with a star, 1.6 x 1.2 units.
    b = [ellipse(80, 70, 74, 46, "#9575cd", 5), ellipse(50, 60, 24, 16, "#b39ddb", 0, "none"),
         path("M110 40 L114 52 L126 54 L116 60 L120 72 L110 64 L100 72 L104 60 L94 54 L106 52 Z", "#fff59d", 2),
         line(20, 116, 140, 116, INK, 5)]
    return prop(160, 120, "".join(b))


# The worlds' scenery pieces: one small picture each, shown while the world is played.
def cenario(kind):
    if kind == "Medieval":  # a pennant on a pole
        b = [line(10, 10, 10, 140, INK, 6), path("M12 14 L110 36 L12 60 Z", "#e53935", 4)]
        return prop(120, 150, "".join(b))
    if kind == "Dinossauro":  # a pterosaur gliding
        b = [path("M10 40 Q60 0 100 36 Q140 0 190 40 Q140 30 100 50 Q60 30 10 40 Z", "#8d6e63", 4),
             path("M96 40 L120 30 L100 50 Z", "#a1887f", 3)]
        return prop(200, 60, "".join(b))
    if kind == "Fantasia":  # a little cloud with a rainbow tail
        b = [path("M10 40 Q60 20 120 40", "none", 8, "#ef5350"), path("M10 50 Q60 30 120 50", "none", 8, "#ffee58"),
             path("M10 60 Q60 40 120 60", "none", 8, "#42a5f5"), ellipse(140, 48, 40, 22, "#ffffff", 4)]
        return prop(190, 80, "".join(b))
    if kind == "Detetive":  # a hanging lamp
        b = [line(60, 0, 60, 60, INK, 4), path("M20 100 L40 60 L80 60 L100 100 Z", "#43a047", 4),
             ellipse(60, 104, 18, 8, "#fff59d", 3)]
        return prop(120, 116, "".join(b))
    if kind == "Piratas":  # a seagull
        b = [path("M10 30 Q40 0 70 30 Q100 0 130 30", "none", 7, INK)]
        return prop(140, 40, "".join(b))
    # Van: a little hanging plant
    b = [line(40, 0, 40, 30, INK, 3), path("M16 30 L64 30 L56 60 L24 60 Z", "#e57373", 4),
         path("M24 32 Q10 60 14 80 M40 32 Q40 70 36 88 M56 32 Q70 60 66 80", "none", 5, "#43a047")]
    return prop(80, 92, "".join(b))


def main():
    write("worlds/fantasia/labirinto.svg", room(24, "#5e35b1", 3.5, "#b2dfdb", fan_deco, 71))
    write("worlds/fantasia/arbusto_lua.svg", arbusto_lua())
    write("worlds/detetive/escritorio.svg", room(20, "#8d6e63", 3.5, "#a1887f", det_deco, 72))
    write("worlds/detetive/escrivaninha.svg", escrivaninha())
    write("worlds/detetive/cabideiro.svg", cabideiro())
    write("worlds/piratas/praia.svg", room(28, "#81d4fa", 3.5, "#ffe082", pir_deco, 73))
    write("worlds/piratas/cabana.svg", cabana())
    write("worlds/piratas/palmeira.svg", palmeira())
    write("worlds/jurassic/caverna.svg", room(18, "#3e2723", 3.5, "#8d7b6b", caverna_deco, 74))
    write("worlds/jurassic/montanha.svg", room(20, "#ffcc80", 3.5, "#9ccc65", montanha_deco, 75))
    write("worlds/jurassic/flor_murcha.svg", flor(True))
    write("worlds/jurassic/flor.svg", flor(False))
    write("worlds/jurassic/teia.svg", teia())
    write("worlds/jurassic/altar.svg", altar())
    write("items/carne.svg", carne())
    for kind in ("Medieval", "Dinossauro", "Fantasia", "Detetive", "Piratas", "Van"):
        write(f"worlds/cenarios/{kind.lower()}.svg", cenario(kind))


if __name__ == "__main__":
    main()
