#!/usr/bin/env python3
"""Draws the hub van, the first medieval rooms, their props and the walk-target marker as flat
SVG pictures. Run from the repository root:  python3 content/sprites/source/make_rooms.py

Rooms are drawn at 50 design units per world unit and sized at 100 pixels per world unit (the
sprites' default), so a picture of W x H world units is W*100 x H*100 pixels. Object positions in
content/scenes/worlds/*.json match the coordinates used here (origin at the room's centre).
"""
import math
import os
import random

HERE = os.path.dirname(__file__)
OUT = os.path.join(HERE, "..")
INK = "#2b2438"
U = 50  # design units per world unit


def svg(w_units, h_units, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{int(w_units * 100)}" height="{int(h_units * 100)}" '
            f'viewBox="0 0 {w_units * U:g} {h_units * U:g}">{body}</svg>\n')


def write(rel, text):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        fh.write(text)


def rect(x, y, w, h, fill, rx=0, stroke=INK, sw=3, extra=""):
    return (f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"{extra}/>')


def circle(x, y, r, fill, sw=3, stroke=INK):
    return f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'


def ellipse(x, y, rx, ry, fill, sw=3, stroke=INK, extra=""):
    return (f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{sw}"{extra}/>')


def path(d, fill, sw=3, stroke=INK, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"{extra}/>'


def line(x1, y1, x2, y2, colour, sw=3, extra=""):
    return (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{colour}" '
            f'stroke-width="{sw}" stroke-linecap="round"{extra}/>')


def poly(points, fill, sw=3, stroke=INK):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>'


def tufts(rng, x0, y0, x1, y1, colour, count, size=6):
    out = []
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        out.append(path(f"M{x - size:.1f} {y:.1f} Q{x - size / 2:.1f} {y - size * 1.4:.1f} {x:.1f} {y:.1f} "
                        f"Q{x + size / 2:.1f} {y - size * 1.6:.1f} {x + size:.1f} {y:.1f}", "none", 2, colour))
    return "".join(out)


# --- the hub van: the room is 14 x 8; the picture is 15 x 11 ------------------------------------
# The picture reaches half a unit past the side walls and 1.5 units above the ceiling and below
# the front edge of the floor, so every screen shape from 4:3 to 21:9 (and portrait) sees van.
def van():
    W, H = 15 * U, 11 * U
    ox, oy = 0.5 * U, 1.5 * U  # where the room's top left corner sits in the picture
    w, h = 14 * U, 8 * U
    floor_y = 4 * U  # the back wall meets the floor at world y 0
    b = []
    b.append(rect(0, 0, W, H, "#fbe3c4", sw=0))
    # rounded van body: ceiling arc and wall panels, over the whole width
    fy = oy + floor_y
    b.append(path(f"M0 {fy} L0 60 Q0 0 80 0 L{W - 80} 0 Q{W} 0 {W} 60 L{W} {fy} Z", "#f2c98f", 4))
    for x in range(40, int(W), 70):
        b.append(line(x, 30, x, fy - 4, "#e0b070", 3))
    # a roof hatch above the room
    b.append(rect(W / 2 - 60, 14, 120, 44, "#9fd8f7", rx=10, sw=4))
    b.append(line(W / 2, 16, W / 2, 56, INK, 3))
    # the hanging lamp's cord starts at the top of the picture
    b.append(line(ox + 120, 0, ox + 120, oy, INK, 3))
    b.append(f'<g transform="translate({ox:g} {oy:g})">')
    # window with curtains and stars outside
    b.append(rect(270, 50, 160, 100, "#3b4f8f", rx=18, sw=5))
    for sx, sy in ((300, 80), (350, 70), (400, 100), (330, 120), (385, 130)):
        b.append(circle(sx, sy, 3, "#fff59d", sw=0))
    b.append(circle(395, 78, 12, "#fff8d0", sw=2))
    b.append(path("M262 44 Q300 100 280 160 L262 160 Z", "#e8576a", 3))
    b.append(path("M438 44 Q400 100 420 160 L438 160 Z", "#e8576a", 3))
    b.append(rect(256, 38, 188, 10, "#8a5a2b", rx=4))
    # the shelf of five books (the books themselves are their own objects later)
    b.append(rect(500, 70, 170, 12, "#8a5a2b", rx=3))
    b.append(rect(500, 130, 170, 12, "#8a5a2b", rx=3))
    for i, col in enumerate(("#e53935", "#43a047", "#8e5bd6", "#795548", "#1e88e5")):
        b.append(rect(510 + i * 32, 88, 24, 42, col, rx=3, sw=3))
        b.append(line(514 + i * 32, 100, 530 + i * 32, 100, "#ffffff", 2))
    # hanging lamp
    b.append(line(120, 0, 120, 60, INK, 3))
    b.append(path("M96 60 L144 60 L132 84 L108 84 Z", "#ffca28", 3))
    b.append(circle(120, 90, 14, "#fff59d", sw=0, stroke="none"))
    b.append(f'<circle cx="120" cy="90" r="40" fill="#fff59d" opacity="0.25"/>')
    b.append('</g>')
    # floor planks over the whole width, down to the bottom of the picture, and a rug
    b.append(rect(0, fy, W, H - fy, "#c98b4e", sw=4))
    for y in range(int(fy) + 25, int(H), 25):
        b.append(line(0, y, W, y, "#a86f3a", 2))
    rng = random.Random(5)
    for y in range(int(fy), int(H), 25):
        for _ in range(4):
            x = rng.uniform(20, W - 20)
            b.append(line(x, y + 2, x, y + 23, "#a86f3a", 2))
    b.append(ellipse(W / 2, fy + 110, 170, 46, "#5c9bd6", sw=4))
    b.append(ellipse(W / 2, fy + 110, 130, 30, "#8cc3f0", sw=2, stroke="#ffffff",
                     extra=' stroke-dasharray="10 8"'))
    # the front edge of the floor (world y -4) and a toy box and cushion in front of it
    ey = oy + h
    b.append(rect(0, ey, W, 10, "#a86f3a", sw=3))
    b.append(rect(ox + 40, ey + 18, 90, 44, "#e8576a", rx=8, sw=4))
    b.append(line(ox + 40, ey + 34, ox + 130, ey + 34, "#ffffff", 3))
    b.append(ellipse(W - ox - 120, ey + 44, 60, 20, "#8e5bd6", sw=4))
    return svg(15, 11, "".join(b))


def bench():
    # 3 x 1.4 world units
    b = [rect(6, 30, 138, 24, "#e8576a", rx=10), rect(6, 8, 138, 26, "#f07c8b", rx=10),
         rect(12, 52, 12, 16, "#8a5a2b", rx=2), rect(126, 52, 12, 16, "#8a5a2b", rx=2)]
    for x in (40, 75, 110):
        b.append(circle(x, 20, 3, "#ffffff", sw=0))
    return svg(3, 1.4, "".join(b))


def stove():
    # 1.6 x 2.2 world units
    b = [rect(8, 40, 64, 66, "#607d8b", rx=8), rect(18, 60, 44, 30, "#37474f", rx=6),
         path("M28 88 Q40 62 52 88 Z", "#ff7043", 2), path("M34 88 Q40 72 46 88 Z", "#ffca28", 0, "none"),
         rect(30, 2, 20, 40, "#78909c", rx=3), rect(4, 36, 72, 10, "#90a4ae", rx=4)]
    return svg(1.6, 2.2, "".join(b))


# Rooms are 10 units high; their pictures are 11 (MARGIN more sky above and ground below), so
# the 10.67 units a 4:3 screen (and portrait) shows at zoom 4 are all room.
MARGIN = 0.5 * U


def with_margin(w, h, body, ground, rng, tuft, below=""):
    """The room's drawing shifted down by MARGIN, over sky, with ground continued below it
    (`below`: what else runs on there, in picture coordinates)."""
    H = h + 2 * MARGIN
    b = [rect(0, 0, w, H, "#9fd8f7", sw=0), f'<g transform="translate(0 {MARGIN:g})">', body, '</g>',
         rect(0, h + MARGIN, w, MARGIN, ground, sw=0), line(0, h + MARGIN, w, h + MARGIN, ground, 6)]
    b.append(tufts(rng, 10, h + MARGIN + 6, w - 10, H - 4, tuft, int(w / 40), 7))
    b.append(below)
    return "".join(b)


# --- Med_Estabulo barn and yard: 24 x 10 (picture 24 x 11) --------------------------------------
def estabulo():
    w, h = 24 * U, 10 * U
    floor_y = 3.5 * U  # world y 1.5
    rng = random.Random(11)
    b = [rect(0, 0, w, h, "#9fd8f7", sw=0)]
    # clouds
    for cx, cy in ((150, 40), (600, 30), (980, 50)):
        b.append(ellipse(cx, cy, 50, 18, "#ffffff", sw=0))
        b.append(ellipse(cx + 30, cy - 8, 32, 16, "#ffffff", sw=0))
    # statue court wall on the left
    b.append(rect(0, 60, 220, floor_y - 60, "#cfc3a8", sw=4))
    for y in range(75, int(floor_y), 28):
        off = 0 if (y // 28) % 2 else 20
        for x in range(-20 + off, 220, 44):
            b.append(rect(x + 2, y, 40, 24, "#dcd1b7", rx=4, sw=2, stroke="#a89a7d"))
    # the barn: wooden facade, roof, three stalls
    b.append(poly([(260, 70), (610, 10), (960, 70)], "#b0413e", 5))
    b.append(rect(280, 68, 660, floor_y - 68, "#c47a3c", sw=5))
    for x in range(300, 940, 26):
        b.append(line(x, 74, x, floor_y - 4, "#a8632d", 2))
    for i, x in enumerate((320, 530, 740)):
        b.append(rect(x, 95, 160, floor_y - 95, "#6d3f1c", rx=6, sw=4))
        b.append(line(x + 4, 99, x + 156, floor_y - 4, "#c47a3c", 6))
        b.append(line(x + 156, 99, x + 4, floor_y - 4, "#c47a3c", 6))
        b.append(rect(x - 6, 90, 172, 10, "#8a4f22", rx=3, sw=3))
    b.append(circle(610, 50, 16, "#ffe082", sw=4))
    # right side: a fence and the gate to the meadow path
    b.append(rect(980, 90, 220, floor_y - 90, "#a5d66f", sw=0))
    for x in range(990, 1200, 36):
        b.append(rect(x, 110, 12, floor_y - 110, "#d9a35f", rx=3, sw=2))
    b.append(rect(980, 126, 220, 10, "#d9a35f", rx=3, sw=2))
    b.append(rect(980, 150, 220, 10, "#d9a35f", rx=3, sw=2))
    # the yard floor: warm straw and packed earth
    b.append(rect(0, floor_y, w, h - floor_y, "#e8c873", sw=4))
    b.append('<g transform="translate(0 -75)">')
    b.append(path(f"M1200 {floor_y + 180} Q1000 {floor_y + 150} 800 {floor_y + 200} Q500 {floor_y + 260} "
                  f"200 {floor_y + 210} L0 {floor_y + 230} L0 {floor_y + 270} Q300 {floor_y + 260} 600 "
                  f"{floor_y + 280} Q900 {floor_y + 300} 1200 {floor_y + 250} Z", "#d9a35f", 0, "none"))
    b.append('</g>')
    b.append(tufts(rng, 10, floor_y + 15, w - 10, h - 10, "#c9a24a", 120, 7))
    for _ in range(26):
        x, y = rng.uniform(30, w - 30), rng.uniform(floor_y + 40, h - 20)
        b.append(ellipse(x, y, rng.uniform(6, 12), rng.uniform(4, 7), "#cdb89a", sw=2, stroke="#a89a7d"))
    # the gate in the right wall (world x 12, y -1.8 .. 0.4)
    gy0, gy1 = (5 - 0.4) * U, (5 + 1.8) * U
    b.append(rect(w - 16, floor_y, 16, gy0 - floor_y, "#8d8d99", sw=3))
    b.append(rect(w - 16, gy1, 16, h - gy1, "#8d8d99", sw=3))
    # the gate's lower post runs on below the room's edge
    post = rect(w - 16, h + MARGIN - 4, 16, MARGIN + 8, "#8d8d99", sw=3)
    return svg(24, 11, with_margin(w, h, "".join(b), "#e8c873", rng, "#c9a24a", post))


def well():
    # 2 x 2.4 world units
    b = [line(20, 30, 20, 80, "#6d3f1c", 8), line(80, 30, 80, 80, "#6d3f1c", 8),
         poly([(8, 34), (50, 4), (92, 34)], "#b0413e", 4),
         line(20, 50, 80, 50, "#8a4f22", 5), rect(40, 50, 20, 18, "#9e9e9e", rx=3, sw=3),
         ellipse(50, 86, 42, 12, "#37474f", sw=4),
         path("M8 86 L8 110 Q50 126 92 110 L92 86 Q50 100 8 86 Z", "#b8ad98", 4)]
    for x, y in ((22, 98), (50, 106), (76, 98)):
        b.append(rect(x - 10, y - 5, 20, 10, "#cfc3a8", rx=3, sw=2, stroke="#8d806a"))
    return svg(2, 2.4, "".join(b))


def hay():
    # 2.4 x 1.4 world units
    b = []
    for x, y in ((8, 30), (62, 30), (34, 4)):
        b.append(rect(x, y, 50, 36, "#f2cf5b", rx=8, sw=4))
        for k in range(5):
            b.append(line(x + 6 + k * 9, y + 6, x + 10 + k * 9, y + 30, "#d8ad3a", 2))
        b.append(line(x + 14, y, x + 14, y + 36, "#8a4f22", 3))
        b.append(line(x + 36, y, x + 36, y + 36, "#8a4f22", 3))
    return svg(2.4, 1.4, "".join(b))


def statue():
    # 1.6 x 3 world units: the knight statue of the court
    b = [rect(14, 118, 52, 30, "#b8ad98", rx=4, sw=4), rect(8, 140, 64, 10, "#a39880", rx=3, sw=3),
         rect(24, 60, 32, 60, "#cfc8bc", rx=8, sw=4), circle(40, 40, 18, "#cfc8bc", sw=4),
         rect(26, 34, 28, 8, "#8d8d99", rx=2, sw=2), line(62, 30, 62, 120, "#8d8d99", 5),
         poly([(56, 30), (62, 14), (68, 30)], "#8d8d99", 3), rect(10, 70, 16, 30, "#b8ad98", rx=4, sw=3)]
    return svg(1.6, 3, "".join(b))


# --- Med_Caminho meadow path: 28 x 10 (picture 28 x 11) -----------------------------------------
def caminho():
    w, h = 28 * U, 10 * U
    floor_y = 3.5 * U
    rng = random.Random(23)
    b = [rect(0, 0, w, h, "#9fd8f7", sw=0)]
    b.append(circle(1250, 45, 26, "#fff176", sw=4))
    for cx, cy in ((200, 35), (520, 55), (860, 30)):
        b.append(ellipse(cx, cy, 55, 18, "#ffffff", sw=0))
        b.append(ellipse(cx - 30, cy - 8, 30, 15, "#ffffff", sw=0))
    b.append(path(f"M0 {floor_y} Q200 60 420 {floor_y - 20} Q700 40 980 {floor_y - 10} Q1200 70 {w} "
                  f"{floor_y - 30} L{w} {floor_y} Z", "#8fcf6a", 4))
    # trees along the back
    for x in (90, 300, 560, 820, 1080):
        b.append(rect(x - 10, floor_y - 70, 20, 72, "#8a5a2b", rx=4, sw=3))
        b.append(circle(x, floor_y - 90, 40, "#5fb34a", sw=4))
        b.append(circle(x - 26, floor_y - 70, 26, "#6cc257", sw=4))
        b.append(circle(x + 26, floor_y - 70, 26, "#6cc257", sw=4))
    # meadow floor with a winding path
    b.append(rect(0, floor_y, w, h - floor_y, "#9ad46f", sw=4))
    b.append(path(f"M0 {5 * U + 30} Q300 {5 * U - 10} 560 {5 * U + 40} Q700 {5 * U + 60} 760 {5 * U + 30} "
                  f"L920 {5 * U + 30} Q1100 {5 * U + 10} {w} {5 * U + 40} L{w} {5 * U + 90} Q1100 {5 * U + 70} "
                  f"920 {5 * U + 90} L760 {5 * U + 90} Q600 {5 * U + 110} 400 {5 * U + 80} Q200 {5 * U + 60} "
                  f"0 {5 * U + 90} Z", "#e6c98a", 0, "none"))
    b.append(tufts(rng, 10, floor_y + 15, w - 10, h - 10, "#6bb04a", 150, 7))
    for _ in range(18):
        x, y = rng.uniform(30, w - 30), rng.uniform(floor_y + 30, h - 20)
        col = rng.choice(("#ff8a80", "#fff176", "#ffffff", "#b39ddb"))
        b.append(circle(x, y, 4, col, sw=1.5))
    # the river (world x 28 .. 30 in room coordinates x 16 .. 18) with its stone bridge
    rx0, rx1 = (14 + 2) * U, (14 + 4) * U
    b.append(path(f"M{rx0} {floor_y} Q{rx0 - 20} {floor_y + 160} {rx0 + 10} {h} L{rx1 + 10} {h} "
                  f"Q{rx1 - 20} {floor_y + 160} {rx1} {floor_y} Z", "#4fa3e0", 4))
    for k in range(8):
        y = floor_y + 20 + k * 38
        b.append(path(f"M{rx0 + 14} {y} q12 -8 24 0 q12 8 24 0", "none", 3, "#b3e0ff"))
    by0, by1 = (5 - 0.6) * U, (5 + 1.6) * U
    b.append(rect(rx0 - 24, by0, rx1 - rx0 + 48, by1 - by0, "#b8ad98", rx=8, sw=4))
    for x in range(int(rx0 - 20), int(rx1 + 20), 22):
        b.append(line(x, by0 + 4, x, by1 - 4, "#a39880", 2))
    b.append(rect(rx0 - 28, by0 - 10, rx1 - rx0 + 56, 12, "#cfc3a8", rx=4, sw=3))
    b.append(rect(rx0 - 28, by1 - 2, rx1 - rx0 + 56, 12, "#cfc3a8", rx=4, sw=3))
    # the stone wall at the east end (world x 40) with the dark archway of the kitchen passage
    # (y -1.8 .. 0.4); its portcullis is an object of its own (worlds/medieval_puzzles.json)
    b.append(rect(w - 40, 40, 40, h - 40, "#a39880", sw=4))
    ay0, ay1 = (5 - 0.4) * U, (5 + 1.8) * U
    b.append(path(f"M{w - 40} {ay1} L{w - 40} {ay0} Q{w - 20} {ay0 - 24} {w} {ay0} L{w} {ay1} Z", "#3e2f2a", 4))
    # the gate back to the barn yard on the west edge
    gy0, gy1 = (5 - 0.4) * U, (5 + 1.8) * U
    b.append(rect(0, floor_y, 16, gy0 - floor_y, "#8d8d99", sw=3))
    b.append(rect(0, gy1, 16, h - gy1, "#8d8d99", sw=3))
    # the river runs on below the room's edge
    y0, y1 = h + MARGIN - 4, h + 2 * MARGIN + 4
    below = (path(f"M{rx0 + 10} {y0} L{rx0 + 14} {y1} L{rx1 + 14} {y1} L{rx1 + 10} {y0} Z", "#4fa3e0", 4) +
             rect(w - 40, y0, 40, y1 - y0, "#a39880", sw=4) + rect(0, y0, 16, y1 - y0, "#8d8d99", sw=3))
    return svg(28, 11, with_margin(w, h, "".join(b), "#9ad46f", rng, "#6bb04a", below))


def gate_leaf():
    # 1.7 x 1.1 world units: the yard gate's wooden leaf, standing open on the path's side,
    # hinged on the left (the lower gate post); its foot is the picture's bottom
    w, h = 1.7 * U, 1.1 * U
    b = [rect(3, 4, 10, h - 6, "#b5762f", rx=3, sw=3), rect(w - 13, 10, 10, h - 12, "#b5762f", rx=3, sw=3)]
    for y in (10, 26, 42):
        b.append(rect(10, y, w - 20, 8, "#d9a35f", rx=3, sw=3))
    b.append(line(14, 44, w - 16, 14, "#c98b4e", 7))
    b.append(line(14, 44, w - 16, 14, INK, 1.5))
    for y in (12, 44):
        b.append(rect(1, y - 3, 22, 6, "#6d6d78", rx=2, sw=2))
        b.append(circle(18, y, 1.8, "#2b2438", sw=0))
    return svg(1.7, 1.1, "".join(b))


def picnic_table():
    # 2.6 x 1.6 world units
    b = [rect(6, 14, 118, 22, "#b5762f", rx=5, sw=4), line(20, 36, 10, 76, "#8a5a2b", 7),
         line(110, 36, 120, 76, "#8a5a2b", 7), rect(0, 50, 130, 12, "#c98b4e", rx=4, sw=3),
         path("M40 14 Q50 -2 62 14 Z", "#e53935", 3), circle(82, 8, 7, "#43a047", sw=3)]
    return svg(2.6, 1.6, "".join(b))


def bush():
    b = [circle(30, 40, 26, "#5fb34a", sw=4), circle(60, 34, 30, "#6cc257", sw=4), circle(90, 42, 24, "#5fb34a", sw=4),
         circle(50, 30, 4, "#ff8a80", sw=1.5), circle(78, 26, 4, "#ff8a80", sw=1.5)]
    return svg(2.4, 1.4, "".join(b))


# --- the walk target's marker ------------------------------------------------------------------
def marker(kind, phase):
    # 1 x 0.6 world units, a flat ring on the ground
    if kind == "empty":
        return svg(1, 0.6, "")
    if kind == "press":
        r = 14 + phase * 4
        return svg(1, 0.6, ellipse(25, 15, r, r * 0.5, "none", 4, "#ffffff") +
                   ellipse(25, 15, r - 6, (r - 6) * 0.5, "none", 3, "#ffca28"))
    if kind == "walk":
        bob = (0, 3, 5, 3)[phase]
        return svg(1, 0.6, ellipse(25, 20, 12, 5, "#ffca28", 2, "#ffffff", ' opacity="0.8"') +
                   poly([(19, 2 + bob), (31, 2 + bob), (25, 11 + bob)], "#ffca28", 2))
    if kind == "arrive":
        r = 10 + phase * 7
        return svg(1, 0.6, ellipse(25, 15, r, r * 0.5, "none", 4 - phase, "#ffffff",
                                   f' opacity="{1 - phase * 0.3:.2f}"'))
    raise ValueError(kind)


def main():
    write("worlds/van/van_interior.svg", van())
    write("worlds/van/bench.svg", bench())
    write("worlds/van/stove.svg", stove())
    write("worlds/medieval/estabulo.svg", estabulo())
    write("worlds/medieval/well.svg", well())
    write("worlds/medieval/hay_bales.svg", hay())
    write("worlds/medieval/statue.svg", statue())
    write("worlds/medieval/caminho.svg", caminho())
    write("worlds/medieval/picnic_table.svg", picnic_table())
    write("worlds/medieval/portao_folha.svg", gate_leaf())
    write("worlds/medieval/bush.svg", bush())
    write("marker/empty.svg", marker("empty", 0))
    for i in range(3):
        write(f"marker/press_{i}.svg", marker("press", i))
        write(f"marker/arrive_{i}.svg", marker("arrive", i))
    for i in range(4):
        write(f"marker/walk_{i}.svg", marker("walk", i))


if __name__ == "__main__":
    main()
