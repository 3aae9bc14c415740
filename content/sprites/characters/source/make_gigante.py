#!/usr/bin/env python3
"""Draws the stone giant's frames and the companion's strike frames as flat SVG (run from here)."""
import math
import os

INK = "#2b2438"
STONE = "#9aa3ad"
STONE_DARK = "#6f7781"
MOSS = "#7cb36b"
EYE = "#ffd54a"


def stroke(extra=""):
    return f'stroke="{INK}" stroke-width="4" stroke-linejoin="round" {extra}'


def giant(leg=0.0, arm=0.0, lean=0.0, eyes="open", tint=STONE, stars=False, crumble=0.0):
    """One frame: leg and arm swing in -1..1, lean in degrees, eyes open/closed/cross."""
    parts = ['<ellipse cx="80" cy="188" rx="52" ry="8" fill="#000000" opacity="0.2"/>']
    lx = 14 * leg
    parts.append(f'<rect x="{50 + lx:.1f}" y="130" width="24" height="52" rx="8" fill="{STONE_DARK}" {stroke()}/>')
    parts.append(f'<rect x="{86 - lx:.1f}" y="130" width="24" height="52" rx="8" fill="{STONE_DARK}" {stroke()}/>')
    body = [f'<g transform="rotate({lean:.1f} 80 130)" opacity="{1 - crumble:.2f}">']
    ay = 18 * arm
    body.append(f'<rect x="18" y="{70 + ay:.1f}" width="26" height="62" rx="12" fill="{tint}" {stroke()}/>')
    body.append(f'<rect x="116" y="{70 - ay:.1f}" width="26" height="62" rx="12" fill="{tint}" {stroke()}/>')
    body.append(f'<path d="M36 66 Q80 44 124 66 L130 136 Q80 150 30 136 Z" fill="{tint}" {stroke()}/>')
    body.append(f'<path d="M52 96 L64 104 L58 116" fill="none" stroke="{STONE_DARK}" stroke-width="4"/>')
    body.append(f'<path d="M44 64 Q60 56 76 62" fill="none" stroke="{MOSS}" stroke-width="7" stroke-linecap="round"/>')
    body.append(f'<rect x="52" y="14" width="56" height="50" rx="16" fill="{tint}" {stroke()}/>')
    if eyes == "open":
        body.append(f'<circle cx="68" cy="38" r="6" fill="{EYE}" stroke="{INK}" stroke-width="3"/>')
        body.append(f'<circle cx="92" cy="38" r="6" fill="{EYE}" stroke="{INK}" stroke-width="3"/>')
        body.append(f'<path d="M66 28 L76 32 M94 28 L84 32" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
    elif eyes == "closed":
        body.append(f'<path d="M62 40 L74 40 M86 40 L98 40" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
    else:
        body.append(f'<path d="M63 33 L73 43 M73 33 L63 43 M87 33 L97 43 M97 33 L87 43" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
    body.append(f'<path d="M70 54 Q80 50 90 54" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
    body.append("</g>")
    parts.extend(body)
    if stars:
        for i in range(3):
            a = i * 2.1
            x, y = 80 + 34 * math.cos(a), 8 + 8 * math.sin(a)
            parts.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="6" fill="{EYE}" stroke="{INK}" stroke-width="2.5"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="240" height="300" viewBox="0 -10 160 210">'
            + "".join(parts) + "</svg>\n")


OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gigante")

FRAMES = {
    "idle_0": giant(),
    "idle_1": giant(arm=0.15),
    "arrive_0": giant(eyes="closed", lean=-6),
    "arrive_1": giant(eyes="open", arm=-0.8),
    "walk_0": giant(leg=1, arm=0.6),
    "walk_1": giant(leg=0.3, arm=0.2),
    "walk_2": giant(leg=-1, arm=-0.6),
    "walk_3": giant(leg=-0.3, arm=-0.2),
    "attack_0": giant(arm=-1, lean=-8),
    "attack_1": giant(arm=1, lean=8),
    "hit_0": giant(eyes="closed", lean=-12, tint="#c98b8b"),
    "stun_0": giant(eyes="cross", lean=6, stars=True),
    "stun_1": giant(eyes="cross", lean=-6, stars=True),
    "death_0": giant(eyes="cross", lean=16),
    "death_1": giant(eyes="closed", lean=22, crumble=0.2),
}

for name, svg in FRAMES.items():
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(svg)
