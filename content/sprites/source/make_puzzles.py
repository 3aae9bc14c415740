#!/usr/bin/env python3
"""Draws the medieval kitchen and great hall, the Jurassic camp, and the padlocks, passages,
keys and props of their puzzles as flat SVG pictures, in the style of make_rooms.py (thick ink
outlines, simple shapes, a warm palette for Medieval and greens and volcano reds for Jurassic).

Run from the repository root:  python3 content/sprites/source/make_puzzles.py
Props are drawn in pixels at 100 pixels per world unit, centred on their object (pivot 0.5, 0.5);
rooms at 50 design units per world unit like make_rooms.py. The output is the same on every run.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_rooms import INK, U, circle, ellipse, line, path, poly, rect, svg, tufts, write  # noqa: E402


def prop(w_px, h_px, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w_px}" height="{h_px}" '
            f'viewBox="0 0 {w_px} {h_px}">{body}</svg>\n')


def stones(x0, y0, x1, y1, rng, count, fill="#cdb89a", edge="#a89a7d"):
    out = []
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        out.append(ellipse(x, y, rng.uniform(6, 12), rng.uniform(4, 7), fill, 2, edge))
    return "".join(out)


# --- Medieval: the kitchen, 20 x 12 (x 40 .. 60, y -6 .. 6; floor below y 2.5) ------------------
def cozinha():
    w, h = 20 * U, 12 * U
    floor_y = (6 - 2.5) * U
    rng = random.Random(31)
    b = [rect(0, 0, w, h, "#6d4c41", sw=0)]
    # stone back wall
    b.append(rect(0, 0, w, floor_y, "#c9b99a", sw=4))
    for row, y in enumerate(range(6, int(floor_y) - 10, 30)):
        off = 0 if row % 2 else 26
        for x in range(-26 + off, w, 52):
            b.append(rect(x + 2, y, 48, 26, "#d8cab0", rx=5, sw=2, stroke="#a8977a"))
    # wooden beams under the ceiling
    b.append(rect(0, 0, w, 22, "#8a5a2b", sw=4))
    for x in range(60, w, 180):
        b.append(rect(x, 0, 26, 60, "#8a5a2b", rx=3, sw=3))
    # hanging pans and garlic over the stove
    for i, x in enumerate((600, 640, 690)):
        b.append(line(x, 22, x, 70 + 10 * i, INK, 3))
        b.append(circle(x, 82 + 10 * i, 14, "#5d6670", 3))
    for x in (540, 565):
        b.append(line(x, 22, x, 60, "#8d6e63", 3))
        b.append(ellipse(x, 70, 10, 12, "#f5f0e1", 3))
    # window with a morning sky
    b.append(rect(380, 50, 120, 90, "#9fd8f7", rx=10, sw=5))
    b.append(line(440, 52, 440, 138, INK, 4))
    b.append(line(382, 95, 498, 95, INK, 4))
    b.append(circle(470, 75, 12, "#fff176", 2))
    # the arch to the meadow path on the west (world y -1.8 .. 0.4) and to the hall on the east
    gy0, gy1 = (6 - 0.4) * U, (6 + 1.8) * U
    b.append(rect(0, floor_y, 14, h - floor_y, "#8d8d99", sw=3))
    b.append(rect(w - 14, floor_y, 14, h - floor_y, "#8d8d99", sw=3))
    b.append(rect(0, gy0, 14, gy1 - gy0, "#3e2f2a", sw=0))
    b.append(rect(w - 14, gy0, 14, gy1 - gy0, "#3e2f2a", sw=0))
    # wooden floor boards
    b.append(rect(0, floor_y, w, h - floor_y, "#b98552", sw=4))
    for y in range(int(floor_y) + 34, h, 34):
        b.append(line(4, y, w - 4, y, "#9c6c3f", 3))
    for k, y in enumerate(range(int(floor_y), h - 30, 34)):
        for x in range(60 + (k % 3) * 50, w, 170):
            b.append(line(x, y + 3, x, y + 31, "#9c6c3f", 2))
    # a round rug in the middle
    b.append(ellipse(w / 2, floor_y + 200, 170, 60, "#c0504d", 4))
    b.append(ellipse(w / 2, floor_y + 200, 130, 42, "#e57373", 0, "none"))
    b.append(ellipse(w / 2, floor_y + 200, 80, 24, "#ffca28", 0, "none"))
    b.append(stones(40, floor_y + 30, w - 40, h - 20, rng, 0))
    return svg(20, 12, "".join(b))


def lareira():
    # The hearth in the back wall: 3.2 x 3.0 units; the fire burns at its foot.
    w, h = 320, 300
    b = [rect(20, 30, 280, 262, "#a1887f", rx=10, sw=6)]
    for row, y in enumerate(range(44, 280, 34)):
        off = 0 if row % 2 else 30
        for x in range(24 + off, 290, 60):
            b.append(rect(x, y, 54, 28, "#bcaaa4", rx=5, sw=2, stroke="#8d6e63"))
    b.append(rect(6, 14, 308, 34, "#6d4c41", rx=8, sw=6))
    b.append(path("M70 292 L70 170 Q160 90 250 170 L250 292 Z", "#2b1d1a", 6))
    # logs and fire
    b.append(rect(100, 262, 120, 22, "#8a5a2b", rx=10, sw=4))
    b.append(path("M110 262 Q100 210 130 180 Q130 215 150 222 Q150 170 175 150 Q180 200 200 205 "
                  "Q215 190 212 170 Q236 215 212 262 Z", "#ff7043", 5))
    b.append(path("M135 262 Q128 228 148 210 Q155 236 168 236 Q170 212 186 200 Q198 236 188 262 Z",
                  "#ffca28", 0, "none"))
    return prop(w, h, "".join(b))


def fogao():
    # The cast-iron stove: 1.9 x 1.9 units.
    b = [rect(20, 60, 150, 120, "#4e5a65", rx=10, sw=6)]
    b.append(rect(10, 44, 170, 24, "#37424c", rx=6, sw=5))
    b.append(rect(48, 100, 94, 56, "#2b2438", rx=8, sw=4))
    b.append(path("M70 150 Q78 124 92 134 Q98 114 112 130 Q124 120 122 150 Z", "#ff8a50", 3))
    b.append(rect(120, 6, 30, 40, "#37424c", rx=4, sw=5))
    b.append(circle(60, 82, 7, "#ffca28", 3))
    b.append(circle(130, 82, 7, "#ffca28", 3))
    return prop(190, 190, "".join(b))


def prateleira():
    # The high pantry shelf: 2.6 x 1.2 units, jars and a cheese.
    b = [rect(10, 90, 240, 18, "#8a5a2b", rx=5, sw=5)]
    b.append(poly([(30, 108), (50, 108), (40, 118)], "#6d3f1c", 3))
    b.append(poly([(210, 108), (230, 108), (220, 118)], "#6d3f1c", 3))
    for x, col in ((40, "#ef9a9a"), (90, "#fff59d"), (140, "#a5d6a7")):
        b.append(rect(x, 40, 38, 50, col, rx=8, sw=4))
        b.append(rect(x - 3, 32, 44, 12, "#8d6e63", rx=4, sw=3))
    b.append(path("M190 90 L190 58 L236 44 L236 90 Z", "#ffca28", 4))
    b.append(circle(208, 72, 5, "#f9a825", 0))
    return prop(260, 120, "".join(b))


def porta_cozinha(aberta):
    # The kitchen door in the east wall: 1.0 x 2.6 units, seen edge-on from the room; open, it
    # has swung against the wall and the doorway shows the hall's lamplight.
    w, h = 100, 260
    if aberta:
        b = [rect(30, 20, 40, 230, "#3e2f2a", rx=6, sw=0)]
        b.append(rect(38, 40, 24, 190, "#ffcc80", rx=6, sw=0))
        b.append(rect(6, 10, 26, 244, "#a0522d", rx=6, sw=5))
        for y in (60, 130, 200):
            b.append(line(10, y, 28, y, "#6d3f1c", 4))
        return prop(w, h, "".join(b))
    b = [rect(20, 10, 60, 244, "#a0522d", rx=8, sw=6)]
    for x in (36, 50, 64):
        b.append(line(x, 18, x, 246, "#8a4420", 3))
    for y in (60, 200):
        b.append(rect(16, y - 8, 68, 16, "#5d6670", rx=4, sw=4))
    b.append(circle(34, 136, 7, "#ffca28", 3))
    return prop(w, h, "".join(b))


def grade():
    # The portcullis: iron bars and cross bars, 0.9 x 2.6 units.
    w, h = 90, 260
    b = []
    for x in (14, 34, 56, 76):
        b.append(rect(x - 6, 6, 12, 236, "#6f7580", rx=4, sw=4))
        b.append(poly([(x - 7, 240), (x + 7, 240), (x, 256)], "#6f7580", 4))
    for y in (40, 120, 200):
        b.append(rect(4, y - 7, 82, 14, "#525862", rx=4, sw=4))
    return prop(w, h, "".join(b))


def encaixe():
    # The lever socket: a stone post with an iron ring and a chain up to the portcullis, 1.0 x 1.4.
    b = [rect(22, 40, 56, 96, "#a39880", rx=8, sw=5)]
    b.append(rect(14, 124, 72, 16, "#8d806a", rx=5, sw=4))
    b.append(rect(38, 30, 24, 20, "#525862", rx=4, sw=4))
    b.append(circle(50, 86, 12, "#6f7580", 4))
    for y in range(4, 30, 8):
        b.append(ellipse(50, y, 4, 5, "none", 3, "#525862"))
    return prop(100, 140, "".join(b))


def encaixe_vazio():
    # The empty slot on top of the post, a dark hole with a faint glow that says "something fits".
    b = [ellipse(30, 16, 22, 9, "#2b2438", 3, "#ffe082")]
    return prop(60, 32, "".join(b))


def armadura():
    # A headless suit of armour on a wooden stand, 1.2 x 2.0 units.
    b = [rect(56, 150, 8, 40, "#8a5a2b", sw=3), rect(30, 186, 60, 10, "#8a5a2b", rx=3, sw=4)]
    b.append(path("M30 60 Q60 46 90 60 L96 120 Q60 134 24 120 Z", "#b8c3cf", 5))
    b.append(path("M42 70 Q60 64 78 70", "none", 4, "#e6edf3"))
    b.append(rect(18, 56, 22, 40, "#8e9aa8", rx=10, sw=4))
    b.append(rect(80, 56, 22, 40, "#8e9aa8", rx=10, sw=4))
    b.append(rect(36, 118, 48, 36, "#8e9aa8", rx=6, sw=4))
    b.append(rect(50, 44, 20, 14, "#8e9aa8", rx=4, sw=4))
    b.append(path("M52 88 L60 80 L68 88 L60 100 Z", "#b0413e", 3))
    return prop(120, 200, "".join(b))


def portao_baia():
    # The gate in the back stall's fence: red-brown planks with a cross brace, 1.2 x 0.7 units.
    b = [rect(4, 8, 14, 58, "#8a4f22", rx=3, sw=3), rect(102, 8, 14, 58, "#8a4f22", rx=3, sw=3)]
    b.append(rect(14, 16, 92, 42, "#b5533c", rx=4, sw=4))
    for x in (36, 60, 84):
        b.append(line(x, 20, x, 54, "#8e3b2a", 3))
    b.append(line(18, 54, 102, 20, "#8e3b2a", 5))
    return prop(120, 70, "".join(b))


def cerca_baia_lado():
    # The stall's side fence, seen end-on: a post with rails, 0.3 x 1.6 units.
    b = [rect(6, 6, 18, 148, "#d9a35f", rx=4, sw=3)]
    for y in (40, 110):
        b.append(rect(2, y, 26, 10, "#d9a35f", rx=3, sw=3))
    return prop(30, 160, "".join(b))


def cerca_baia():
    # The stall fence along the yard: 2.4 x 0.7 units of posts and two rails.
    b = []
    for x in range(10, 240, 46):
        b.append(rect(x, 6, 14, 60, "#d9a35f", rx=3, sw=3))
    b.append(rect(2, 18, 236, 10, "#d9a35f", rx=3, sw=3))
    b.append(rect(2, 40, 236, 10, "#d9a35f", rx=3, sw=3))
    return prop(240, 70, "".join(b))


def fardo():
    # The big hay bale, 1.6 x 1.1 units.
    b = [rect(8, 20, 144, 84, "#f2c94c", rx=18, sw=5)]
    for x in (30, 56, 84, 110, 134):
        b.append(line(x, 30, x - 4, 96, "#d4a72c", 3))
    b.append(path("M14 28 Q40 8 70 24", "none", 3, "#d4a72c"))
    return prop(160, 110, "".join(b))


def corda():
    # The rope around the bale, with a knot.
    b = [rect(44, 16, 12, 92, "#a1662f", rx=5, sw=3), rect(104, 16, 12, 92, "#a1662f", rx=5, sw=3)]
    b.append(circle(80, 60, 12, "#a1662f", 3))
    b.append(line(50, 60, 110, 60, "#a1662f", 8))
    b.append(line(50, 60, 110, 60, INK, 2))
    return prop(160, 110, "".join(b))


def chave_livro(colour):
    # A book key: a small bright book with a golden key on its cover and a sparkle, 0.8 x 0.8.
    b = [path("M14 22 L44 14 L68 22 L68 70 L44 62 L14 70 Z", colour, 5)]
    b.append(line(44, 14, 44, 62, INK, 4))
    b.append(circle(28, 38, 7, "#ffd54f", 3))
    b.append(line(34, 40, 40, 42, "#ffd54f", 5))
    b.append(path("M70 8 L73 16 L80 18 L73 21 L70 29 L67 21 L60 18 L67 16 Z", "#fff59d", 2))
    return prop(84, 80, "".join(b))


def botao(pressionado):
    # The kitchen floor button: a round stone plate with a brass button, 1.2 x 0.8 units.
    b = [ellipse(60, 48, 54, 26, "#8d806a", 5)]
    if pressionado:
        b.append(ellipse(60, 48, 30, 12, "#c79a2e", 4))
        b.append(ellipse(60, 46, 18, 6, "#ffe082", 0, "none"))
    else:
        b.append(path("M30 44 L30 32 Q60 18 90 32 L90 44 Q60 58 30 44 Z", "#c79a2e", 4))
        b.append(ellipse(60, 32, 30, 12, "#ffd54f", 4))
    return prop(120, 80, "".join(b))


def pilar():
    # A stone pillar of the great hall, 0.9 x 3.2 units.
    b = [rect(18, 30, 54, 262, "#b0a48c", rx=6, sw=5)]
    for x in (32, 46, 60):
        b.append(line(x, 36, x, 286, "#968a73", 3))
    b.append(rect(6, 10, 78, 28, "#8d806a", rx=6, sw=5))
    b.append(rect(6, 286, 78, 26, "#8d806a", rx=6, sw=5))
    return prop(90, 320, "".join(b))


def jaula():
    # The hanging cage: 1.6 x 2.4 units, bars and a dome.
    w, h = 160, 240
    b = [line(80, 0, 80, 30, INK, 4)]
    b.append(path("M20 90 Q20 34 80 30 Q140 34 140 90 Z", "#6f7580", 5))
    for x in range(26, 140, 19):
        b.append(line(x, 80, x, 214, "#6f7580", 7))
        b.append(line(x, 80, x, 214, INK, 2))
    b.append(rect(12, 206, 136, 20, "#525862", rx=6, sw=5))
    b.append(rect(14, 84, 132, 12, "#525862", rx=4, sw=4))
    return prop(w, h, "".join(b))


def vaso(colour):
    b = [path("M30 20 L70 20 L64 36 Q94 60 78 100 L22 100 Q6 60 36 36 Z", colour, 5)]
    b.append(path("M26 62 Q50 74 74 62", "none", 4, "#ffffff"))
    return prop(100, 108, "".join(b))


def sala_boss():
    # The great hall, 18 x 12 (x 60 .. 78, y -6 .. 6; floor below y 2.5): banners, torches on
    # the wall, a chequered stone floor.
    w, h = 18 * U, 12 * U
    floor_y = (6 - 2.5) * U
    b = [rect(0, 0, w, h, "#4a3f5c", sw=0)]
    b.append(rect(0, 0, w, floor_y, "#8f86a3", sw=4))
    for row, y in enumerate(range(8, int(floor_y) - 10, 32)):
        off = 0 if row % 2 else 28
        for x in range(-28 + off, w, 56):
            b.append(rect(x + 2, y, 52, 28, "#a39bb6", rx=5, sw=2, stroke="#7b7390"))
    for x, col in ((180, "#c0392b"), (450, "#2e86c1"), (720, "#c0392b")):
        b.append(path(f"M{x - 40} 30 L{x + 40} 30 L{x + 40} 140 L{x} 118 L{x - 40} 140 Z", col, 5))
        b.append(circle(x, 70, 16, "#ffd54f", 3))
    for x in (315, 585):
        b.append(rect(x - 8, 90, 16, 50, "#6d4c41", rx=3, sw=3))
        b.append(path(f"M{x - 14} 92 Q{x} 50 {x + 14} 92 Z", "#ffb74d", 3))
    gy0, gy1 = (6 - 0.4) * U, (6 + 1.8) * U
    b.append(rect(0, floor_y, w, h - floor_y, "#9e95ae", sw=4))
    tile = 50
    for j, y in enumerate(range(int(floor_y), h, tile)):
        for i, x in enumerate(range(0, w, tile)):
            if (i + j) % 2 == 0:
                b.append(rect(x, y, tile, tile, "#b3abc2", sw=0))
    b.append(rect(0, floor_y, w, h - floor_y, "none", sw=4))
    b.append(rect(0, floor_y, 14, h - floor_y, "#8d8d99", sw=3))
    b.append(rect(0, gy0, 14, gy1 - gy0, "#3e2f2a", sw=0))
    # the red carpet from the kitchen door to the throne end
    b.append(path(f"M14 {gy0 + 10} L{w - 120} {gy0 - 10} L{w - 120} {gy1 + 10} L14 {gy1 - 10} Z",
                  "#b03a48", 3))
    return svg(18, 12, "".join(b))


# --- Jurassic: the camp, 26 x 10 (x -13 .. 13, y -5 .. 5; floor below y 1.5) -------------------
def acampamento():
    w, h = 26 * U, 10 * U
    floor_y = 3.5 * U
    rng = random.Random(41)
    b = [rect(0, 0, w, h, "#ffd59e", sw=0)]
    # the volcano and its smoke far away
    b.append(poly([(820, floor_y), (960, 40), (1010, 40), (1150, floor_y)], "#8d6e63", 4))
    b.append(path("M960 42 Q985 70 1010 42 L1000 60 Q985 80 970 60 Z", "#ef5350", 3))
    for k, (cx, cy) in enumerate(((985, 24), (1010, 8), (1040, -4))):
        b.append(circle(cx, cy, 14 + 4 * k, "#cfd8dc", 3))
    # jungle trees along the back
    for x in (60, 200, 360, 520, 680, 1200):
        b.append(path(f"M{x - 8} {floor_y} Q{x - 4} {floor_y - 80} {x + 6} {floor_y - 120} L{x + 16} "
                      f"{floor_y - 120} Q{x + 12} {floor_y - 80} {x + 14} {floor_y} Z", "#8a5a2b", 3))
        for a in range(5):
            ang = math.radians(200 + a * 35)
            x2, y2 = x + 11 + math.cos(ang) * 70, floor_y - 122 + math.sin(ang) * 40
            b.append(path(f"M{x + 11} {floor_y - 122} Q{(x + 11 + x2) / 2} {y2 - 30} {x2:.0f} {y2:.0f}",
                          "none", 12, "#2e7d32"))
            b.append(path(f"M{x + 11} {floor_y - 122} Q{(x + 11 + x2) / 2} {y2 - 30} {x2:.0f} {y2:.0f}",
                          "none", 7, "#66bb6a"))
    b.append(path(f"M0 {floor_y} Q160 {floor_y - 40} 330 {floor_y - 14} Q600 {floor_y - 50} 900 "
                  f"{floor_y - 20} Q1100 {floor_y - 44} {w} {floor_y - 18} L{w} {floor_y} Z", "#43a047", 4))
    # the camp floor: green grass with a sandy clearing round the fire pit
    b.append(rect(0, floor_y, w, h - floor_y, "#8bc34a", sw=4))
    pit_x, pit_y = (13 + 2) * U, (5 + 1.5) * U
    b.append(ellipse(pit_x, pit_y, 230, 110, "#e6c98a", 0, "none"))
    b.append(tufts(rng, 10, floor_y + 15, w - 10, h - 10, "#558b2f", 140, 7))
    for _ in range(16):
        x, y = rng.uniform(30, w - 30), rng.uniform(floor_y + 30, h - 20)
        if abs(x - pit_x) < 200 and abs(y - pit_y) < 90:
            continue
        b.append(circle(x, y, 4, rng.choice(("#ff8a65", "#fff176", "#ce93d8")), 1.5))
    return svg(26, 10, "".join(b))


def tenda():
    # The explorers' tent, 2.6 x 1.8 units.
    b = [poly([(20, 170), (130, 20), (240, 170)], "#ff8f00", 6)]
    b.append(poly([(130, 20), (100, 170), (160, 170)], "#6d4c41", 4))
    b.append(line(130, 20, 130, 6, INK, 5))
    b.append(poly([(130, 6), (160, 14), (130, 22)], "#e53935", 3))
    b.append(line(20, 170, 240, 170, INK, 6))
    return prop(260, 180, "".join(b))


def fogueira():
    # The ring of stones of the fire pit, 2.0 x 1.1 units.
    b = []
    for k in range(10):
        a = math.radians(k * 36)
        x, y = 100 + math.cos(a) * 78, 58 + math.sin(a) * 34
        b.append(ellipse(x, y, 20, 13, "#9e9e9e", 4))
    b.append(ellipse(100, 58, 56, 22, "#5d4037", 0, "none"))
    return prop(200, 110, "".join(b))


def marca_lenha():
    # A dashed outline in the pit where the logs go: the cold pit asks for wood.
    b = [rect(40, 30, 120, 34, "none", rx=14, sw=4, stroke="#fff8e1",
              extra=' stroke-dasharray="10 8" opacity="0.85"')]
    return prop(200, 90, "".join(b))


def chamas(phase):
    # The camp fire's flames, three frames: 1.4 x 1.6 units, drawn over the logs.
    s = (1.0, 1.08, 0.94)[phase]
    lean = (0, 6, -6)[phase]
    top = 160 - 140 * s
    b = [path(f"M24 150 Q14 {100 - 10 * s:.0f} {44 + lean} {top + 30:.0f} Q50 {110 - 10 * s:.0f} 62 110 "
              f"Q60 {top + 10:.0f} {76 + lean} {top:.0f} Q88 {90 - 10 * s:.0f} 100 96 Q110 {top + 40:.0f} "
              f"{118 + lean} {top + 34:.0f} Q136 110 116 150 Z", "#ff7043", 5)]
    b.append(path(f"M44 150 Q40 120 {58 + lean / 2} {top + 60:.0f} Q66 126 74 124 Q74 {top + 48:.0f} "
                  f"{86 + lean / 2} {top + 44:.0f} Q100 118 98 150 Z", "#ffca28", 0, "none"))
    for k, x in enumerate((50, 92, 70)):
        y = top - 6 - 10 * ((phase + k) % 3)
        b.append(circle(x + lean, y, 3 + k % 2, "#ffab40", 0, "none"))
    return prop(140, 160, "".join(b))


def apagada():
    return prop(20, 20, "")


def samambaia(seed):
    # A big fern of the jungle edge, 1.8 x 1.6 units.
    rng = random.Random(seed)
    b = []
    for k in range(7):
        a = math.radians(200 + k * 23 + rng.uniform(-6, 6))
        x2, y2 = 90 + math.cos(a) * 86, 150 + math.sin(a) * 130
        d = f"M90 156 Q{(90 + x2) / 2:.0f} {y2 + 40:.0f} {x2:.0f} {y2:.0f}"
        b.append(path(d, "none", 20, INK))
        b.append(path(d, "none", 14, "#43a047" if k % 2 else "#66bb6a"))
    return prop(180, 160, "".join(b))


def lenha():
    # The firewood: two logs, 1.0 x 0.5 units.
    b = [rect(8, 20, 84, 22, "#8a5a2b", rx=11, sw=4), rect(14, 6, 74, 20, "#a1662f", rx=10, sw=4)]
    b.append(ellipse(86, 31, 7, 9, "#d7a86e", 3))
    b.append(ellipse(82, 16, 6, 8, "#e0b884", 3))
    return prop(100, 50, "".join(b))


def lasca():
    # The flint: a sharp grey stone, 0.6 x 0.5 units.
    b = [poly([(8, 42), (22, 8), (52, 4), (56, 30), (30, 46)], "#90a4ae", 4)]
    b.append(line(24, 14, 48, 10, "#eceff1", 3))
    return prop(60, 50, "".join(b))


def main():
    write("worlds/medieval/cozinha.svg", cozinha())
    write("worlds/medieval/lareira.svg", lareira())
    write("worlds/medieval/fogao.svg", fogao())
    write("worlds/medieval/prateleira.svg", prateleira())
    write("worlds/medieval/porta_cozinha_fechada.svg", porta_cozinha(False))
    write("worlds/medieval/porta_cozinha_aberta.svg", porta_cozinha(True))
    write("worlds/medieval/grade.svg", grade())
    write("worlds/medieval/encaixe.svg", encaixe())
    write("worlds/medieval/encaixe_vazio.svg", encaixe_vazio())
    write("worlds/medieval/armadura.svg", armadura())
    write("worlds/medieval/portao_baia.svg", portao_baia())
    write("worlds/medieval/cerca_baia.svg", cerca_baia())
    write("worlds/medieval/cerca_baia_lado.svg", cerca_baia_lado())
    write("worlds/medieval/fardo.svg", fardo())
    write("worlds/medieval/corda.svg", corda())
    write("worlds/medieval/botao_solto.svg", botao(False))
    write("worlds/medieval/botao_pressionado.svg", botao(True))
    write("worlds/medieval/pilar.svg", pilar())
    write("worlds/medieval/jaula.svg", jaula())
    write("worlds/medieval/vaso_0.svg", vaso("#e57373"))
    write("worlds/medieval/vaso_1.svg", vaso("#64b5f6"))
    write("worlds/medieval/vaso_2.svg", vaso("#81c784"))
    write("worlds/medieval/sala_boss.svg", sala_boss())
    write("items/chave_livro_medieval.svg", chave_livro("#e57373"))
    write("items/chave_livro_jurassic.svg", chave_livro("#66bb6a"))
    write("worlds/jurassic/acampamento.svg", acampamento())
    write("worlds/jurassic/tenda.svg", tenda())
    write("worlds/jurassic/fogueira.svg", fogueira())
    write("worlds/jurassic/marca_lenha.svg", marca_lenha())
    write("worlds/jurassic/apagada.svg", apagada())
    for i in range(3):
        write(f"worlds/jurassic/chamas_{i}.svg", chamas(i))
    for i in range(3):
        write(f"worlds/jurassic/samambaia_{i}.svg", samambaia(50 + i))
    write("items/lenha.svg", lenha())
    write("items/lasca.svg", lasca())


if __name__ == "__main__":
    main()
