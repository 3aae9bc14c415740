#!/usr/bin/env python3
"""Draws the two player characters' animation frames as flat SVG pictures.

Run from the repository root:  python3 content/sprites/source/make_characters.py
Each frame is 1.6 x 2.0 world units (160 x 200 at the default 100 pixels per unit), drawn on a
96 x 120 design grid with the feet at the bottom centre.
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "characters")
INK = "#2b2438"
W, H = 96, 120

PALETTES = {
    "orvik": dict(skin="#f6c9a0", hair="#8a4b22", top="#4caf50", top_dark="#388e3c", scarf="#ff8a1e",
                  legs="#3b5b9a", boots="#6b3e1f", bag="#c07f36", cheek="#f59a8c", eye=INK),
    "lunessa": dict(skin="#f0c19a", hair="#45305c", top="#8e5bd6", top_dark="#6f43b0", scarf="#ffd54a",
                    legs="#5a3a6e", boots="#3b2a4a", bag="#ffd54a", cheek="#f59a8c", eye=INK),
}


def limb(x1, y1, x2, y2, colour, width):
    """A thick rounded stroke with an ink outline."""
    return (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{INK}" '
            f'stroke-width="{width + 5}" stroke-linecap="round"/>'
            f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{colour}" '
            f'stroke-width="{width}" stroke-linecap="round"/>')


def polar(x, y, length, degrees):
    """End of a limb of `length` hanging from (x, y), turned by `degrees` (0 = straight down)."""
    a = math.radians(degrees)
    return x + length * math.sin(a), y + length * math.cos(a)


def outline(shape):
    return shape.replace("/>", f' stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')


class Figure:
    """One character in one pose; `parts` collects SVG elements back to front."""

    def __init__(self, who, view):
        self.who = who
        self.p = PALETTES[who]
        self.view = view  # "front", "back", "side"
        self.parts = []

    def add(self, s):
        self.parts.append(s)

    # --- body parts -------------------------------------------------------------------------
    def legs(self, bob, lift=(0, 0), swing=(0, 0)):
        p = self.p
        hip_y = 88 + bob
        xs = (40, 56) if self.view != "side" else (46, 50)
        for i, x in enumerate(xs):
            length = 18 - lift[i]
            ex, ey = polar(x, hip_y, length, swing[i])
            self.add(limb(x, hip_y, ex, ey, p["legs"], 10))
            self.add(outline(f'<ellipse cx="{ex + (3 if self.view == "side" else 0):.1f}" cy="{ey + 2:.1f}" '
                             f'rx="8" ry="5" fill="{p["boots"]}"/>'))

    def torso(self, bob, lean=0):
        p = self.p
        y = 58 + bob
        if self.view == "side":
            x, w = 34, 28
        else:
            x, w = 28, 40
        rot = f' transform="rotate({lean} 48 {y + 18})"' if lean else ""
        self.add(f'<g{rot}>')
        if self.who == "lunessa" and self.view != "side":
            # a cape that flares behind her
            self.add(outline(f'<path d="M{x - 4} {y + 36} L{x + 4} {y + 2} L{x + w - 4} {y + 2} '
                             f'L{x + w + 4} {y + 36} Z" fill="{p["top_dark"]}"/>'))
        if self.who == "lunessa":
            # a bell-shaped dress
            self.add(outline(f'<path d="M{x + 4} {y} L{x + w - 4} {y} L{x + w + 3} {y + 34} '
                             f'Q48 {y + 38} {x - 3} {y + 34} Z" fill="{p["top"]}"/>'))
        else:
            self.add(outline(f'<rect x="{x}" y="{y}" width="{w}" height="34" rx="10" fill="{p["top"]}"/>'))
            self.add(f'<rect x="{x + 2}" y="{y + 24}" width="{w - 4}" height="5" fill="{p["bag"]}"/>')
        # scarf (Orvik) or star collar (Lunessa)
        self.add(outline(f'<rect x="{x + 2}" y="{y - 3}" width="{w - 4}" height="8" rx="4" fill="{p["scarf"]}"/>'))
        if self.view == "back" and self.who == "orvik":
            self.add(outline(f'<rect x="{x + 10}" y="{y + 6}" width="{w - 20}" height="18" rx="5" fill="{p["bag"]}"/>'))
        if self.view == "side" and self.who == "orvik":
            self.add(f'<line x1="{x + 4}" y1="{y + 2}" x2="{x + w - 4}" y2="{y + 22}" stroke="{INK}" stroke-width="3"/>')
        self.add('</g>')

    def arm(self, side, bob, degrees, length=20, hand_up=False):
        p = self.p
        y = 62 + bob
        # front and back: positive degrees turn the arm outwards, on either side
        if self.view == "side":
            x = 48
        else:
            x = 30 if side == 0 else 66
            if side == 0:
                degrees = -degrees
        ex, ey = polar(x, y, length, degrees)
        self.add(limb(x, y, ex, ey, p["top"], 9))
        self.add(outline(f'<circle cx="{ex:.1f}" cy="{ey:.1f}" r="5" fill="{p["skin"]}"/>'))
        return ex, ey

    def head(self, bob, eyes="open", mouth="smile", tilt=0):
        p = self.p
        cx, cy = (50, 36 + bob) if self.view == "side" else (48, 36 + bob)
        rot = f' transform="rotate({tilt} {cx} {cy + 20})"' if tilt else ""
        self.add(f'<g{rot}>')
        if self.who == "lunessa":
            # braid down her back
            bx = cx - 16 if self.view == "side" else cx
            if self.view != "front":
                self.add(outline(f'<path d="M{bx - 5} {cy + 8} Q{bx - 8} {cy + 30} {bx} {cy + 40} '
                                 f'Q{bx + 8} {cy + 30} {bx + 5} {cy + 8} Z" fill="{p["hair"]}"/>'))
        self.add(outline(f'<circle cx="{cx}" cy="{cy}" r="23" fill="{p["skin"]}"/>'))
        if self.view == "back":
            self.add(outline(f'<path d="M{cx - 23} {cy + 2} A23 23 0 0 1 {cx + 23} {cy + 2} '
                             f'Q{cx} {cy + 16} {cx - 23} {cy + 2} Z" fill="{p["hair"]}"/>'))
            self.add(outline(f'<circle cx="{cx}" cy="{cy + 2}" r="21" fill="{p["hair"]}"/>'))
        elif self.view == "front":
            self.add(outline(f'<path d="M{cx - 24} {cy + 2} Q{cx - 22} {cy - 26} {cx} {cy - 24} '
                             f'Q{cx + 22} {cy - 26} {cx + 24} {cy + 2} Q{cx + 12} {cy - 10} {cx + 2} {cy - 8} '
                             f'Q{cx - 10} {cy - 12} {cx - 24} {cy + 2} Z" fill="{p["hair"]}"/>'))
            self.face(cx, cy, eyes, mouth, (-9, 9))
        else:
            self.add(outline(f'<path d="M{cx - 24} {cy + 8} Q{cx - 24} {cy - 24} {cx + 4} {cy - 24} '
                             f'Q{cx + 22} {cy - 22} {cx + 22} {cy - 6} Q{cx + 6} {cy - 12} {cx - 4} {cy - 8} '
                             f'Q{cx - 8} {cy + 2} {cx - 24} {cy + 8} Z" fill="{p["hair"]}"/>'))
            self.add(outline(f'<circle cx="{cx + 22}" cy="{cy + 6}" r="4" fill="{p["skin"]}"/>'))
            self.face(cx, cy, eyes, mouth, (11,))
        if self.who == "orvik" and self.view != "back":
            # the tuft that sticks up
            tx = cx + (4 if self.view == "side" else 0)
            self.add(outline(f'<path d="M{tx - 4} {cy - 22} Q{tx + 2} {cy - 36} {tx + 10} {cy - 30} '
                             f'Q{tx + 4} {cy - 28} {tx + 4} {cy - 22} Z" fill="{p["hair"]}"/>'))
        if self.who == "lunessa":
            sx, sy = (cx - 12, cy - 18) if self.view != "side" else (cx - 8, cy - 20)
            self.add(star(sx, sy, 6, p["scarf"]))
        self.add('</g>')

    def face(self, cx, cy, eyes, mouth, xs):
        p = self.p
        for dx in xs:
            ex, ey = cx + dx, cy + 2
            if eyes == "open":
                self.add(f'<ellipse cx="{ex}" cy="{ey}" rx="3.5" ry="5" fill="{p["eye"]}"/>'
                         f'<circle cx="{ex + 1.2}" cy="{ey - 1.8}" r="1.4" fill="#ffffff"/>')
            elif eyes == "wide":
                self.add(f'<circle cx="{ex}" cy="{ey}" r="5.5" fill="#ffffff" stroke="{INK}" stroke-width="2"/>'
                         f'<circle cx="{ex}" cy="{ey}" r="2.6" fill="{p["eye"]}"/>')
            else:  # closed
                self.add(f'<path d="M{ex - 4} {ey} Q{ex} {ey + 4} {ex + 4} {ey}" fill="none" stroke="{INK}" '
                         f'stroke-width="2.5" stroke-linecap="round"/>')
            self.add(f'<ellipse cx="{ex + (-3 if dx < 0 else 3)}" cy="{ey + 8}" rx="4" ry="2.5" '
                     f'fill="{p["cheek"]}" opacity="0.8"/>')
        mx = cx + (12 if len(xs) == 1 else 0)
        my = cy + 12
        if mouth == "smile":
            self.add(f'<path d="M{mx - 5} {my} Q{mx} {my + 5} {mx + 5} {my}" fill="none" stroke="{INK}" '
                     f'stroke-width="2.5" stroke-linecap="round"/>')
        elif mouth == "open":
            self.add(f'<ellipse cx="{mx}" cy="{my + 1}" rx="3.5" ry="4.5" fill="#9b2f3a" stroke="{INK}" stroke-width="2"/>')
        elif mouth == "wavy":
            self.add(f'<path d="M{mx - 6} {my + 1} Q{mx - 3} {my - 2} {mx} {my + 1} Q{mx + 3} {my + 4} {mx + 6} {my + 1}" '
                     f'fill="none" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>')
        elif mouth == "sleep":
            self.add(f'<ellipse cx="{mx}" cy="{my + 1}" rx="2.5" ry="2" fill="#9b2f3a"/>')

    def svg(self, extra_before="", extra_after=""):
        body = "".join(self.parts)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="160" height="200" viewBox="0 0 {W} {H}">'
                f'<ellipse cx="48" cy="112" rx="22" ry="5" fill="#000000" opacity="0.18"/>'
                f'{extra_before}{body}{extra_after}</svg>\n')


def star(x, y, r, colour):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.radians(-90 + i * 36)
        pts.append(f"{x + rr * math.cos(a):.1f},{y + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{colour}" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>'


def key_shape(x, y, scale=1.0):
    s = scale
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<circle cx="0" cy="0" r="7" fill="#ffd54a" stroke="{INK}" stroke-width="2.5"/>'
            f'<circle cx="0" cy="0" r="2.5" fill="#fff3b0"/>'
            f'<rect x="-2" y="6" width="4" height="16" fill="#ffd54a" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="2" y="15" width="6" height="3" fill="#ffd54a" stroke="{INK}" stroke-width="1.5"/>'
            f'<rect x="2" y="19" width="4" height="3" fill="#ffd54a" stroke="{INK}" stroke-width="1.5"/></g>')


def sparkle(x, y, r):
    return star(x, y, r, "#fff59d")


def text_mark(x, y, t, size=18, colour=INK):
    """A "z", "Z", "?" or "!" drawn as strokes (the picture loader draws no text)."""
    k = size / 18.0

    def stroke(d, width):
        return (f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="{width + 3:.1f}" '
                f'stroke-linecap="round" stroke-linejoin="round"/>'
                f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width:.1f}" '
                f'stroke-linecap="round" stroke-linejoin="round"/>')

    def dot(cx, cy, r):
        return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{colour}" stroke="#ffffff" stroke-width="1.5"/>'

    w, h = 10 * k, 12 * k
    if t in ("z", "Z"):
        return stroke(f"M{x:.1f} {y - h:.1f} h{w:.1f} l{-w:.1f} {h:.1f} h{w:.1f}", 2.5 * k)
    if t == "?":
        return stroke(f"M{x:.1f} {y - h:.1f} q{w / 2:.1f} {-h / 2:.1f} {w:.1f} 0 q{w / 4:.1f} {h / 3:.1f} "
                      f"{-w / 2:.1f} {h / 2:.1f} v{h / 5:.1f}", 3 * k) + dot(x + w / 2, y + 3 * k, 2 * k)
    if t == "!":
        return stroke(f"M{x + w / 2:.1f} {y - h * 1.2:.1f} v{h:.1f}", 3.5 * k) + dot(x + w / 2, y + 3 * k, 2.2 * k)
    raise ValueError(t)


# --- poses ----------------------------------------------------------------------------------
def standing(who, view, bob=0, eyes="open", mouth="smile", arms=(8, 8)):
    f = Figure(who, view)
    if view == "side":
        f.arm(1, bob, -arms[1] * 0.5)  # far arm
        f.legs(bob)
        f.torso(bob)
        f.head(bob, eyes, mouth)
        f.arm(0, bob, arms[0] * 0.5)
    else:
        f.legs(bob)
        f.torso(bob)
        f.arm(0, bob, arms[0] + 6)
        f.arm(1, bob, arms[1] + 6)
        f.head(bob, eyes, mouth)
    return f


def walking(who, view, phase):
    """Four walk frames: contact, passing, other contact, passing."""
    swing = [(22, -22), (4, -4), (-22, 22), (-4, 4)][phase]
    lift = [(0, 0), (5, 0), (0, 0), (0, 5)][phase]
    bob = [0, -2, 0, -2][phase]
    f = Figure(who, view)
    if view == "side":
        f.arm(1, bob, swing[0] * 1.2)
        f.legs(bob, lift=(0, 0), swing=(-swing[0], -swing[1]))
        f.torso(bob)
        f.head(bob)
        f.arm(0, bob, swing[1] * 1.2)
    else:
        f.legs(bob, lift=lift)
        f.torso(bob)
        f.arm(0, bob, 12 + swing[0] * 0.4)
        f.arm(1, bob, 12 + swing[1] * 0.4)
        f.head(bob)
    return f


def frames(who):
    out = {}
    for phase in range(2):
        f = standing(who, "front", bob=phase)
        out[f"idle_down_{phase}"] = f.svg()
    out["idle_up_0"] = standing(who, "back").svg()
    out["idle_side_0"] = standing(who, "side").svg()
    for view, name in (("front", "walk_down"), ("back", "walk_up"), ("side", "walk_side")):
        for phase in range(4):
            out[f"{name}_{phase}"] = walking(who, view, phase).svg()

    # sleep: sitting on the floor, eyes closed, z's rising
    for phase in range(2):
        f = Figure(who, "front")
        f.add(limb(38, 96, 26, 108, f.p["legs"], 10))
        f.add(limb(58, 96, 70, 108, f.p["legs"], 10))
        f.torso(14)
        f.arm(0, 14, 30, 16)
        f.arm(1, 14, 30, 16)
        f.head(18 + phase, eyes="closed", mouth="sleep", tilt=-10)
        z = text_mark(66, 30 - phase * 6, "z", 16) + text_mark(78, 18 - phase * 6, "Z", 20)
        out[f"sleep_{phase}"] = f.svg(extra_after=z)

    # tilt reaction: leaning with the arms out for balance
    for phase, lean in enumerate((-10, 10)):
        f = Figure(who, "front")
        f.legs(0, swing=(10, -10))
        f.add(f'<g transform="rotate({lean} 48 90)">')
        f.torso(0)
        f.arm(0, 0, 75, 24)
        f.arm(1, 0, 75, 24)
        f.head(0, eyes="wide", mouth="wavy")
        f.add('</g>')
        out[f"tilt_{phase}"] = f.svg()

    # climbing: seen from the back, arms reaching up in turn
    for phase in range(2):
        f = Figure(who, "back")
        f.legs(0, lift=(6, 0) if phase == 0 else (0, 6))
        f.torso(0)
        f.head(0)
        f.arm(0, 0, 150 if phase == 0 else 130, 30)
        f.arm(1, 0, 130 if phase == 0 else 150, 30)
        out[f"climb_{phase}"] = f.svg()

    # catching a book key: the key held high with a sparkle
    for phase in range(2):
        f = standing(who, "front")
        f.parts = []
        f.legs(0)
        f.torso(-2)
        f.arm(0, -2, 20)
        f.head(-2, eyes="open", mouth="open")
        hx, hy = f.arm(1, -2, 172, 34)
        extra = key_shape(hx, hy - 18, 1.0) + sparkle(hx - 14, hy - 24 - phase * 3, 5 + phase * 2) + \
            sparkle(hx + 14, hy - 10 + phase * 2, 4)
        out[f"catch_key_{phase}"] = f.svg(extra_after=extra)

    # using a key: held out in front
    f = Figure(who, "front")
    f.legs(0)
    f.torso(0)
    f.arm(0, 0, 14)
    f.head(0)
    hx, hy = f.arm(1, 0, 100, 22)
    out["use_key_0"] = f.svg(extra_after=key_shape(hx + 6, hy - 6, 0.8) + sparkle(hx + 16, hy - 14, 4))

    # puzzled: hand on the head, a question mark
    for phase in range(2):
        f = Figure(who, "front")
        f.legs(0)
        f.torso(0)
        f.arm(0, 0, 14)
        f.head(0, eyes="open", mouth="wavy", tilt=6 if phase else -6)
        f.arm(1, 0, -155, 30)
        out[f"confused_{phase}"] = f.svg(extra_after=text_mark(70, 20 - phase * 3, "?", 24))

    # surprised: eyes wide, an exclamation mark
    f = standing(who, "front", eyes="wide", mouth="open", arms=(40, 40))
    out["surprised_0"] = f.svg(extra_after=text_mark(74, 18, "!", 24, "#e53935"))

    # face down on the floor after a fall through a book
    p = PALETTES[who]
    lying = (f'<g transform="translate(0 70)">'
             f'<rect x="30" y="14" width="44" height="20" rx="9" fill="{p["top"]}" stroke="{INK}" stroke-width="3"/>'
             f'{limb(72, 22, 90, 26, p["legs"], 9)}{limb(72, 28, 90, 34, p["legs"], 9)}'
             f'<circle cx="20" cy="26" r="17" fill="{p["hair"]}" stroke="{INK}" stroke-width="3"/>'
             f'{limb(32, 16, 14, 4, p["top"], 8)}{limb(40, 32, 26, 42, p["top"], 8)}'
             f'</g>')
    out["face_down_0"] = (f'<svg xmlns="http://www.w3.org/2000/svg" width="160" height="200" viewBox="0 0 {W} {H}">'
                          f'<ellipse cx="50" cy="112" rx="40" ry="5" fill="#000000" opacity="0.18"/>{lying}'
                          f'{star(70, 60, 6, "#fff59d")}{star(84, 70, 4, "#fff59d")}</svg>\n')

    # leaving through a book: jumping with arms up, swirling stars
    for phase in range(2):
        f = Figure(who, "front")
        f.legs(-8, lift=(4, 4), swing=(14, -14))
        f.torso(-8)
        f.head(-8, eyes="closed", mouth="open")
        f.arm(0, -8, 140, 30)
        f.arm(1, -8, 140, 30)
        stars = "".join(star(48 + 34 * math.cos(a), 64 + 40 * math.sin(a), 5, "#fff59d")
                        for a in [phase * 0.6 + i * 2.1 for i in range(3)])
        out[f"book_leave_{phase}"] = f.svg(extra_after=stars)

    # switching characters: a puff of stars
    for phase in range(2):
        f = standing(who, "front", eyes="closed" if phase else "open")
        puff = "".join(star(48 + 30 * math.cos(i * 1.05 + phase), 60 + 36 * math.sin(i * 1.05 + phase),
                            6 if i % 2 else 4, "#fff59d" if i % 2 else "#b39ddb") for i in range(6))
        out[f"switch_{phase}"] = f.svg(extra_after=puff)

    if who == "orvik":
        # holding the bars of a grate
        f = Figure(who, "back")
        f.legs(0)
        f.torso(0)
        f.head(0)
        f.arm(0, 0, 125, 30)
        f.arm(1, 0, 125, 30)
        bars = "".join(f'<rect x="{x}" y="0" width="5" height="120" fill="#8d8d99" stroke="{INK}" stroke-width="2"/>'
                       for x in (12, 34, 57, 79))
        out["grate_0"] = f.svg(extra_after=bars)
    else:
        # a leap and a landing crouch for her jumps
        f = Figure(who, "side")
        f.arm(1, -10, -120)
        f.legs(-10, swing=(-40, 30))
        f.torso(-10)
        f.head(-10, mouth="open")
        f.arm(0, -10, 120)
        out["jump_0"] = f.svg()
        f = Figure(who, "front")
        f.legs(8, lift=(6, 6), swing=(25, -25))
        f.torso(8)
        f.arm(0, 8, 50)
        f.arm(1, 8, 50)
        f.head(8)
        out["land_0"] = f.svg()
    return out


def main():
    for who in PALETTES:
        folder = os.path.join(OUT, who)
        os.makedirs(folder, exist_ok=True)
        for name, text in frames(who).items():
            with open(os.path.join(folder, name + ".svg"), "w") as fh:
                fh.write(text)


if __name__ == "__main__":
    main()
