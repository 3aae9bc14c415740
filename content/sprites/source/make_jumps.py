#!/usr/bin/env python3
"""Writes the pictures of the jump and climb spots: the kitchen's pantry ledge and stove gap, the
Jurassic lava crack, far ledge, cliff and plateau, the stone plate and the rope bridge.

Run from the repository root:  python3 content/sprites/source/make_jumps.py
Flat shapes with thick ink outlines, 100 pixels per unit, like the other rooms' props.
"""
import os

ROOT = os.path.join(os.path.dirname(__file__), "..")
INK = "#2b2438"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{body}</svg>')


def rect(x, y, w, h, fill, stroke=5, rx=6):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" '
            f'stroke="{INK}" stroke-width="{stroke}" stroke-linejoin="round"/>')


def poly(points, fill, stroke=4):
    pts = " ".join(f"{x},{y}" for x, y in points)
    return (f'<polygon points="{pts}" fill="{fill}" stroke="{INK}" stroke-width="{stroke}" '
            f'stroke-linejoin="round"/>')


def circle(cx, cy, r, fill, stroke=3):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{INK}" stroke-width="{stroke}"/>'


def line(x0, y0, x1, y1, color=INK, width=4):
    return (f'<line x1="{x0}" y1="{y0}" x2="{x1}" y2="{y1}" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round"/>')


def save(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def despensa():
    # The low pantry ledge in the kitchen's north-east corner, 4 x 2.5 units.
    body = rect(4, 20, 392, 226, "#a0703f", rx=10)
    for y in (80, 140, 200):
        body += line(10, y, 390, y, "#7a5028", 4)
    body += rect(4, 222, 392, 24, "#6d3f1c", rx=6)
    jars = [(40, "#ef9a9a"), (300, "#fff59d"), (345, "#a5d6a7")]
    for x, color in jars:
        body += rect(x, 30, 36, 44, color, stroke=4, rx=8)
        body += rect(x - 3, 24, 42, 10, "#8d6e63", stroke=3, rx=4)
    body += poly([(200, 70), (240, 40), (262, 70)], "#ffca28")
    save("worlds/medieval/despensa.svg", svg(400, 250, body))


def fresta_fogao():
    # The hot gap beside the stove, 1.4 x 2.5 units: dark, with glowing embers at the bottom.
    body = rect(6, 4, 128, 242, "#3a2a2a", rx=8)
    body += poly([(20, 246), (40, 200), (60, 246)], "#ff7043", stroke=3)
    body += poly([(60, 246), (78, 190), (100, 246)], "#ffa726", stroke=3)
    body += poly([(96, 246), (112, 210), (126, 246)], "#ff7043", stroke=3)
    for cx, cy in ((40, 150), (90, 120), (64, 80)):
        body += circle(cx, cy, 5, "#ffcc80", stroke=0)
    save("worlds/medieval/fresta_fogao.svg", svg(140, 250, body))


def fenda_lava():
    # The lava strip across the mountain, 8 x 0.75 units.
    body = rect(3, 3, 794, 69, "#e64a19", rx=12)
    for x in range(30, 800, 70):
        body += f'<ellipse cx="{x}" cy="{36 + (x % 3) * 6}" rx="22" ry="9" fill="#ffca28" stroke="{INK}" stroke-width="3"/>'
    save("worlds/jurassic/fenda_lava.svg", svg(800, 75, body))


def plataforma():
    # The far ledge, the cliff with its climbing spot and the plateau, 9 x 4 units; the side
    # walls are the outer half units.
    body = rect(50, 200, 800, 197, "#b08d6a", rx=8)          # the ledge
    body += rect(50, 125, 800, 75, "#6d5a4a", rx=4)          # the cliff face
    body += rect(50, 3, 800, 122, "#c9a77f", rx=8)           # the plateau
    body += rect(3, 3, 50, 394, "#5d4a3c", rx=10)             # the west wall
    body += rect(847, 3, 50, 394, "#5d4a3c", rx=10)           # the east wall
    # The climbing spot: a lighter groove with hand holds and a vine.
    body += rect(375, 118, 100, 90, "#a08060", stroke=4, rx=10)
    body += line(425, 112, 425, 214, "#558b2f", 7)
    for i, y in enumerate((135, 158, 181, 200)):
        body += circle(400 if i % 2 else 450, y, 7, "#8d6e63")
    for x, y in ((120, 60), (620, 40), (760, 90), (220, 300), (700, 330)):
        body += circle(x, y, 10, "#9e8a72")
    save("worlds/jurassic/plataforma.svg", svg(900, 400, body))


def placa_pedra():
    body = f'<ellipse cx="50" cy="44" rx="46" ry="30" fill="#90a4ae" stroke="{INK}" stroke-width="5"/>'
    body += f'<ellipse cx="50" cy="38" rx="32" ry="18" fill="#b0bec5" stroke="{INK}" stroke-width="4"/>'
    body += line(38, 38, 62, 38, INK, 4)
    save("worlds/jurassic/placa_pedra.svg", svg(100, 80, body))


def ponte():
    # The rope bridge over the lava, 1.5 units wide: pulled up (two posts and a coil) or down.
    up = rect(10, 4, 20, 60, "#8d6e63", stroke=4, rx=4) + rect(120, 4, 20, 60, "#8d6e63", stroke=4, rx=4)
    up += f'<ellipse cx="75" cy="20" rx="30" ry="14" fill="#d7b98e" stroke="{INK}" stroke-width="4"/>'
    save("worlds/jurassic/ponte_corda_erguida.svg", svg(150, 110, up))
    down = rect(10, 4, 20, 102, "#8d6e63", stroke=4, rx=4) + rect(120, 4, 20, 102, "#8d6e63", stroke=4, rx=4)
    for y in range(14, 100, 16):
        down += rect(24, y, 102, 12, "#d7b98e", stroke=3, rx=3)
    down += line(20, 8, 20, 104, "#6d4c41", 4) + line(130, 8, 130, 104, "#6d4c41", 4)
    save("worlds/jurassic/ponte_corda_baixada.svg", svg(150, 110, down))


if __name__ == "__main__":
    despensa()
    fresta_fogao()
    fenda_lava()
    plataforma()
    placa_pedra()
    ponte()
