#!/usr/bin/env python3
"""Draws the opening tutorial rooms (candle-lit stone, one screen each), the pointing hand of
the hand hints with its shadow, and the hint pictures shown in the thought balloons; writes the
tutorial companion's small animator controller. Run from the repository root:
    python3 content/sprites/source/make_tutorial.py

Pictures are drawn at 50 design units per world unit and sized at 100 pixels per world unit. A
room picture is 16 x 9 world units, so it fills the wider tutorial view (camera size 4.5).
"""
import json
import os
import random

HERE = os.path.dirname(__file__)
SPRITES = os.path.join(HERE, "..")
ANIM = os.path.join(HERE, "..", "..", "anim")
INK = "#2b2438"
U = 50
W, H = 16, 9


def svg(w_units, h_units, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{int(w_units * 100)}" height="{int(h_units * 100)}" '
            f'viewBox="0 0 {w_units * U:g} {h_units * U:g}">{body}</svg>\n')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        fh.write(text)


def rect(x, y, w, h, fill, rx=0, sw=3):
    return (f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}" fill="{fill}" '
            f'stroke="{INK}" stroke-width="{sw}" stroke-linejoin="round"/>')


def circle(x, y, r, fill, sw=3):
    return f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{fill}" stroke="{INK}" stroke-width="{sw}"/>'


def ellipse(x, y, rx, ry, fill, sw=3, opacity=1.0):
    return (f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{fill}" stroke="{INK}" '
            f'stroke-width="{sw}" opacity="{opacity}"/>')


def path(d, fill, sw=3):
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"/>'


def poly(points, fill, sw=3):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" stroke="{INK}" stroke-width="{sw}" stroke-linejoin="round"/>'


# The room's world frame: centre (0, 11), 16 x 9; the floor runs from the foot of the back wall
# (world y 11.5) to the bottom. In design units y grows downwards from the top (world y 15.5).
def wy(world_y):
    return (15.5 - world_y) * U


def wx(world_x):
    return (world_x + 8) * U


def stones(rng, y0, y1, shade):
    out = [rect(0, y0, W * U, y1 - y0, shade, sw=0)]
    row = 0
    y = y0
    while y < y1:
        x = -rng.uniform(0, 40) if row % 2 else 0
        while x < W * U:
            w = rng.uniform(55, 85)
            tone = rng.choice(["#8d8797", "#9a94a3", "#827c8c"])
            out.append(rect(x + 2, y + 2, w - 4, 26, tone, rx=4, sw=2))
            x += w
        y += 30
        row += 1
    return "".join(out)


def candle(x, y):
    return (rect(x - 6, y, 12, 30, "#f3ead2", rx=2) + path(f"M{x} {y - 4} Q{x - 7} {y - 14} {x} {y - 26} Q{x + 7} {y - 14} {x} {y - 4} Z", "#ffc23d", sw=2)
            + ellipse(x, y - 12, 26, 26, "#ffe9a8", sw=0, opacity=0.25))


def floor(rng, fill, tint):
    top = wy(11.5)
    out = [rect(0, top, W * U, H * U - top, fill, sw=0)]
    for _ in range(40):
        x, y = rng.uniform(0, W * U), rng.uniform(top + 10, H * U - 10)
        out.append(ellipse(x, y, rng.uniform(6, 14), rng.uniform(2, 4), tint, sw=0, opacity=0.7))
    out.append(rect(0, top - 4, W * U, 8, "#5d5766", sw=2))
    return "".join(out)


def side_walls():
    return rect(0, 0, 0.9 * U, H * U, "#6d6777", sw=3) + rect(W * U - 0.9 * U, 0, 0.9 * U, H * U, "#6d6777", sw=3)


def door_right():
    x = wx(6.3)
    return rect(x, wy(11.2), 0.9 * U, 2.2 * U, "#2f2a36", rx=10) + rect(x + 6, wy(11.0), 0.9 * U - 12, 2.0 * U, "#efc46a", rx=8, sw=2)


def room(name, rng, extra):
    body = stones(rng, 0, wy(11.5), "#7b7585") + floor(rng, "#b59a6d", "#d8c38a") + extra + side_walls()
    for x in (3.5, 8, 12.5):
        body += candle(x * U, wy(13.2))
    return svg(W, H, body)


def entrada(rng):
    out = rect(wx(-6.9), wy(12.9), 1.6 * U, 2.4 * U, "#6b4a2f", rx=18) + circle(wx(-5.6), wy(11.8), 5, "#efc46a")
    for _ in range(18):
        x = rng.uniform(wx(-5), wx(3))
        out += path(f"M{x:.1f} {wy(8.2):.1f} l{rng.uniform(-8, 8):.1f} -{rng.uniform(8, 16):.1f}", "none", sw=3)
    return out + door_right()


def corredor(rng):
    out = ""
    for i, colour in enumerate(["#d66f5c", "#5ca0d6", "#7cc46a", "#d6b45c"]):
        x = wx(-5 + i * 3)
        out += rect(x, wy(14.2), 1.6 * U, 1.9 * U, "#8a5a2b", rx=4) + rect(x + 10, wy(14.0), 1.6 * U - 20, 1.9 * U - 20, colour, rx=3, sw=2)
        out += circle(x + 0.8 * U, wy(13.4), 9, "#f6c9a0", sw=2)
    return out + door_right()


def biblioteca(rng):
    out = rect(wx(-1.2), wy(12.6), 2.4 * U, 1.3 * U, "#8a5a2b", rx=6)
    out += poly([(wx(-1.4), wy(12.6)), (wx(0), wy(12.9)), (wx(1.4), wy(12.6)), (wx(0), wy(12.3))], "#f3ead2")
    out += ellipse(wx(0), wy(12.9), 60, 30, "#fff3b0", sw=0, opacity=0.5)
    for i in range(6):
        out += rect(wx(-6.5) + i * 14, wy(14.5), 12, 2.2 * U, rng.choice(["#c9573f", "#3f7fc9", "#4fa35a", "#c9a23f"]), rx=2, sw=2)
    return out + door_right()


def escada(rng):
    out = ""
    for i in range(6):
        out += rect(wx(-1.6 + i * 0.1), wy(11.5 + i * 0.6) - 0.6 * U, (3.2 - i * 0.2) * U, 0.6 * U, "#9a94a3", rx=3)
    out += rect(wx(-1.0), wy(15.4), 2.0 * U, 0.6 * U, "#2f2a36", rx=8)
    return out


def livro(rng):
    out = path(f"M{wx(0.5)} {wy(11.3)} L{wx(0.7)} {wy(13.8)} Q{wx(2.5)} {wy(14.3)} {wx(4.3)} {wy(13.8)} L{wx(4.5)} {wy(11.3)} Q{wx(2.5)} {wy(11.7)} {wx(0.5)} {wy(11.3)} Z", "#f3ead2")
    out += path(f"M{wx(2.5)} {wy(11.5)} L{wx(2.5)} {wy(14.1)}", "none", sw=3)
    out += ellipse(wx(2.5), wy(12.7), 120, 60, "#b9e4ff", sw=0, opacity=0.45)
    return out + door_right()


def hand():
    # A pointing hand, finger up; drawn at 1 x 1 world units.
    body = path("M22 48 Q14 48 14 38 L14 30 Q14 24 20 24 L22 24 L22 8 Q22 3 26 3 Q30 3 30 8 L30 24 Q38 22 40 28 Q44 26 46 32 L46 40 Q46 48 38 48 Z", "#f6c9a0", sw=3)
    return svg(1, 1, body)


def shadow():
    return svg(1, 0.4, ellipse(25, 10, 22, 7, "#2b2438", sw=0, opacity=0.35))


def balloon(inside):
    body = (ellipse(50, 42, 44, 36, "#ffffff", sw=4) + circle(22, 84, 7, "#ffffff", sw=3) + circle(12, 95, 4, "#ffffff", sw=3) + inside)
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">{body}</svg>\n'


def sickle_hint():
    return balloon(path("M34 62 L46 46", "#8a5a2b", sw=6) + path("M46 46 Q40 20 66 18 Q56 26 58 38 Q54 46 46 46 Z", "#c7cdd6", sw=3))


def tilt_hint(side):
    # A tablet tilting to one side, with an arrow.
    angle = -18 if side == 0 else 18
    tablet = f'<g transform="rotate({angle} 50 42)">' + rect(26, 24, 48, 34, "#5c6b8a", rx=6, sw=4) + rect(32, 29, 36, 24, "#b9e4ff", rx=3, sw=2) + "</g>"
    arrow = path("M30 70 L70 70 M60 62 L70 70 L60 78" if side else "M70 70 L30 70 M40 62 L30 70 L40 78", "none", sw=5)
    return balloon(tablet + arrow)


def lunessa_controller():
    frames = lambda name, n: [f"sprites/characters/lunessa/{name}_{i}" for i in range(n)]
    return {
        "parameters": [{"name": "direction", "type": "float", "default": 90},
                       {"name": "saindoLivro", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "length": 1.0, "frames": frames("idle_down", 2), "fps": 2},
            {"name": "SaindoLivro", "length": 1.0, "frames": frames("book_leave", 2), "fps": 6},
            {"name": "Gone", "length": 1.0, "frames": ["sprites/marker/empty"]},
        ],
        "transitions": [
            {"from": "Idle", "to": "SaindoLivro", "conditions": [{"parameter": "saindoLivro"}]},
            {"from": "SaindoLivro", "to": "Gone", "exitTime": 1},
        ],
    }


def main():
    rng = random.Random(7)
    rooms = {"entrada": entrada, "corredor": corredor, "biblioteca": biblioteca, "escada": escada, "livro": livro}
    for name, extra in rooms.items():
        write(os.path.join(SPRITES, "tutorial", f"sala_{name}.svg"), room(name, rng, extra(rng)))
    write(os.path.join(SPRITES, "tutorial", "mao.svg"), hand())
    write(os.path.join(SPRITES, "tutorial", "mao_sombra.svg"), shadow())
    write(os.path.join(SPRITES, "tutorial", "dica_foice.svg"), sickle_hint())
    write(os.path.join(SPRITES, "tutorial", "dica_inclinar_0.svg"), tilt_hint(0))
    write(os.path.join(SPRITES, "tutorial", "dica_inclinar_1.svg"), tilt_hint(1))
    text = ("// The tutorial companion's picture: she stands facing down, leaves through the book (trigger saindoLivro) and is gone. Written by content/sprites/source/make_tutorial.py.\n"
            + json.dumps(lunessa_controller(), indent=2) + "\n")
    write(os.path.join(ANIM, "lunessa_tutorial.json"), text)


if __name__ == "__main__":
    main()
