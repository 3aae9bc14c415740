#!/usr/bin/env python3
"""Draws the NPCs' frames as flat SVG files in content/sprites/characters/npcs/.

Run from the repository root:  python3 content/sprites/source/make_npcs.py
Same look as the characters: dark outline #2b2438, flat fills, a soft ground shadow.
"""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "characters", "npcs")
INK = "#2b2438"


def svg(name, w, h, vw, vh, body):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {vw} {vh}">{body}</svg>\n')


def limb(x1, y1, x2, y2, fill, width):
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{INK}" stroke-width="{width + 5}" '
            f'stroke-linecap="round"/><line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{fill}" '
            f'stroke-width="{width}" stroke-linecap="round"/>')


def eyes(cx, cy, gap, angry=False):
    s = ""
    for x in (cx - gap, cx + gap):
        s += f'<ellipse cx="{x}" cy="{cy}" rx="3.5" ry="4.5" fill="{INK}"/><circle cx="{x + 1}" cy="{cy - 1.5}" r="1.3" fill="#fff"/>'
    if angry:
        s += (f'<path d="M{cx - gap - 6} {cy - 9} L{cx - gap + 5} {cy - 5}" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
              f'<path d="M{cx + gap + 6} {cy - 9} L{cx + gap - 5} {cy - 5}" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    return s


def mouth(cx, cy, kind):
    if kind == "open":
        return f'<ellipse cx="{cx}" cy="{cy + 2}" rx="7" ry="5" fill="#7a2c3a" stroke="{INK}" stroke-width="2.5"/>'
    if kind == "chew":
        return f'<ellipse cx="{cx}" cy="{cy + 1}" rx="9" ry="3" fill="#7a2c3a" stroke="{INK}" stroke-width="2.5"/>'
    if kind == "frown":
        return f'<path d="M{cx - 7} {cy + 5} Q{cx} {cy - 2} {cx + 7} {cy + 5}" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
    return f'<path d="M{cx - 7} {cy} Q{cx} {cy + 6} {cx + 7} {cy}" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'


# --- The troll: big, mossy green, a brown tunic, two small tusks. ------------------------------

def troll(name, legs=(0, 0), arms="down", face="smile", bob=0, food=False, angry=False):
    skin = "#c2705c" if angry else "#7fa36a"
    b = f'<ellipse cx="60" cy="134" rx="34" ry="6" fill="#000" opacity="0.18"/>'
    for x, d in ((46, legs[0]), (74, legs[1])):
        b += limb(x, 104, x + d, 126, skin, 14)
        b += f'<ellipse cx="{x + d}" cy="128" rx="10" ry="6" fill="#5b4636" stroke="{INK}" stroke-width="3"/>'
    b += f'<g transform="translate(0 {bob})">'
    b += f'<rect x="28" y="62" width="64" height="50" rx="22" fill="#8a5a34" stroke="{INK}" stroke-width="3"/>'
    b += f'<rect x="30" y="96" width="60" height="6" fill="#5b3a20"/>'
    if arms == "up":
        b += limb(32, 70, 18, 46, skin, 13) + limb(88, 70, 102, 46, skin, 13)
        b += f'<circle cx="18" cy="44" r="8" fill="{skin}" stroke="{INK}" stroke-width="3"/><circle cx="102" cy="44" r="8" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
    elif arms == "mouth":
        b += limb(32, 70, 22, 96, skin, 13) + limb(88, 70, 70, 52, skin, 13)
        b += f'<circle cx="22" cy="98" r="8" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
        if food:
            b += f'<circle cx="66" cy="48" r="11" fill="#6fbf3c" stroke="{INK}" stroke-width="3"/><path d="M66 37 Q70 31 74 33" stroke="{INK}" stroke-width="2.5" fill="none"/>'
        b += f'<circle cx="72" cy="54" r="8" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
    else:
        b += limb(32, 70, 24, 100, skin, 13) + limb(88, 70, 96, 100, skin, 13)
        b += f'<circle cx="24" cy="102" r="8" fill="{skin}" stroke="{INK}" stroke-width="3"/><circle cx="96" cy="102" r="8" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
    b += f'<circle cx="60" cy="40" r="26" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
    b += f'<ellipse cx="34" cy="36" rx="6" ry="9" fill="{skin}" stroke="{INK}" stroke-width="3"/><ellipse cx="86" cy="36" rx="6" ry="9" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
    b += f'<path d="M42 20 Q60 8 78 20" fill="none" stroke="#4f6e3f" stroke-width="6" stroke-linecap="round"/>'
    b += eyes(60, 36, 9, angry)
    b += f'<ellipse cx="60" cy="45" rx="5" ry="4" fill="#5f8550" stroke="{INK}" stroke-width="2"/>'
    b += mouth(60, 52, face)
    b += f'<path d="M51 53 L53 47 L55 53 Z" fill="#fffbe8" stroke="{INK}" stroke-width="1.5"/><path d="M65 53 L67 47 L69 53 Z" fill="#fffbe8" stroke="{INK}" stroke-width="1.5"/>'
    b += '</g>'
    svg(name, 180, 210, 120, 140, b)


troll("ogro_idle_0")
troll("ogro_idle_1", bob=1.5)
for i, legs in enumerate(((-6, 6), (0, 0), (6, -6), (0, 0))):
    troll(f"ogro_walk_{i}", legs=legs, bob=(0 if i % 2 else -2))
troll("ogro_eat_0", arms="mouth", face="open", food=True)
troll("ogro_eat_1", arms="mouth", face="chew", bob=1)
troll("ogro_angry_0", arms="up", face="frown", angry=True)
troll("ogro_angry_1", arms="up", face="open", angry=True, bob=-2)
troll("ogro_talk_0", face="open")
troll("ogro_talk_1", face="smile", bob=1)


# --- The knight: silver armour, red plume and cape, a small round shield. ----------------------

def knight(name, legs=(0, 0), face="smile", lift=0, tilt=0, crouch=0, cape_fly=False):
    b = ""
    if lift == 0:
        b += f'<ellipse cx="50" cy="124" rx="24" ry="5" fill="#000" opacity="0.18"/>'
    else:
        b += f'<ellipse cx="50" cy="124" rx="{max(6, 24 - lift)}" ry="3" fill="#000" opacity="0.12"/>'
    b += f'<g transform="translate(0 {-lift + crouch}) rotate({tilt} 50 70)">'
    if cape_fly:
        b += f'<path d="M36 56 Q10 70 4 96 Q24 88 40 84 Z" fill="#c0392b" stroke="{INK}" stroke-width="3"/>'
    else:
        b += f'<path d="M34 56 Q28 84 30 100 L70 100 Q72 84 66 56 Z" fill="#c0392b" stroke="{INK}" stroke-width="3"/>'
    for x, d in ((42, legs[0]), (58, legs[1])):
        b += limb(x, 92, x + d, 112 - crouch, "#b8c2cc", 11)
        b += f'<ellipse cx="{x + d}" cy="{114 - crouch}" rx="8" ry="5" fill="#6c7a89" stroke="{INK}" stroke-width="3"/>'
    b += f'<rect x="34" y="54" width="32" height="42" rx="9" fill="#cfd8e0" stroke="{INK}" stroke-width="3"/>'
    b += f'<path d="M50 58 L50 92" stroke="#9aa7b4" stroke-width="3"/>'
    b += limb(36, 62, 28, 84, "#b8c2cc", 10)
    b += f'<circle cx="26" cy="84" r="11" fill="#2f6db5" stroke="{INK}" stroke-width="3"/><path d="M26 76 L26 92 M18 84 L34 84" stroke="#f2c94c" stroke-width="3"/>'
    b += limb(64, 62, 72, 84, "#b8c2cc", 10)
    b += f'<circle cx="72" cy="86" r="5" fill="#9aa7b4" stroke="{INK}" stroke-width="3"/>'
    b += f'<rect x="30" y="14" width="40" height="42" rx="16" fill="#cfd8e0" stroke="{INK}" stroke-width="3"/>'
    b += f'<rect x="36" y="28" width="28" height="18" rx="7" fill="#f6c9a0" stroke="{INK}" stroke-width="2.5"/>'
    b += eyes(50, 35, 6)
    b += mouth(50, 40, face).replace('rx="7" ry="5"', 'rx="4" ry="3"')
    b += f'<path d="M50 14 Q58 0 74 4 Q62 8 60 16 Z" fill="#c0392b" stroke="{INK}" stroke-width="3"/>'
    b += '</g>'
    svg(name, 135, 175, 100, 130, b)


knight("cavaleiro_idle_0")
knight("cavaleiro_idle_1", crouch=1)
knight("cavaleiro_talk_0", face="open")
knight("cavaleiro_talk_1", face="smile", crouch=1)
knight("cavaleiro_sobe_0", crouch=6)
knight("cavaleiro_sobe_1", lift=10, legs=(-3, 3))
knight("cavaleiro_voa_0", lift=24, tilt=-18, legs=(-6, -2), cape_fly=True)
knight("cavaleiro_voa_1", lift=28, tilt=-22, legs=(-2, -6), cape_fly=True)


# --- Props that come with the NPCs. -------------------------------------------------------------

def prop(folder, name, w, h, body):
    out = os.path.join(os.path.dirname(__file__), "..", folder)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}">{body}</svg>\n')


# The troll's bench by the picnic table.
prop("worlds/medieval", "banco", 160, 80,
     f'<ellipse cx="80" cy="72" rx="70" ry="6" fill="#000" opacity="0.15"/>'
     f'<rect x="22" y="40" width="12" height="32" rx="3" fill="#7a4a26" stroke="{INK}" stroke-width="3"/>'
     f'<rect x="126" y="40" width="12" height="32" rx="3" fill="#7a4a26" stroke="{INK}" stroke-width="3"/>'
     f'<rect x="8" y="30" width="144" height="16" rx="5" fill="#a0683a" stroke="{INK}" stroke-width="3"/>'
     f'<path d="M20 38 L140 38" stroke="#7a4a26" stroke-width="2"/>')

# The giant fruit from the Jurassic mountain: too heavy for anyone but the troll's table.
prop("items", "fruta_gigante", 90, 90,
     f'<circle cx="45" cy="50" r="34" fill="#7cc242" stroke="{INK}" stroke-width="3"/>'
     f'<path d="M24 40 Q30 26 44 24" fill="none" stroke="#b6e27a" stroke-width="6" stroke-linecap="round"/>'
     f'<path d="M45 17 Q47 6 54 4" fill="none" stroke="#6b3e1f" stroke-width="5" stroke-linecap="round"/>'
     f'<path d="M50 12 Q66 2 76 12 Q62 20 50 12 Z" fill="#4caf50" stroke="{INK}" stroke-width="3"/>')


# --- The dinosaur: a round green long-neck with a pale belly. ---------------------------------

def dino(name, legs=(0, 0, 0, 0), neck=0, face="smile", bob=0):
    skin, belly = "#5fb85a", "#d9efa8"
    b = '<ellipse cx="95" cy="150" rx="60" ry="7" fill="#000" opacity="0.18"/>'
    for x, d in zip((62, 80, 112, 130), legs):
        b += limb(x, 118, x + d, 142, skin, 15)
    b += f'<g transform="translate(0 {bob})">'
    b += f'<path d="M40 110 Q10 112 4 96 Q22 102 44 96 Z" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
    b += f'<ellipse cx="96" cy="104" rx="58" ry="30" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
    b += f'<ellipse cx="100" cy="114" rx="36" ry="14" fill="{belly}"/>'
    for x in (70, 92, 114):
        b += f'<circle cx="{x}" cy="88" r="5" fill="#3f8f47"/>'
    b += f'<path d="M132 96 Q{150 + neck} 60 {146 + neck} 34" fill="none" stroke="{INK}" stroke-width="25" stroke-linecap="round"/>'
    b += f'<path d="M132 96 Q{150 + neck} 60 {146 + neck} 34" fill="none" stroke="{skin}" stroke-width="19" stroke-linecap="round"/>'
    hx = 152 + neck
    b += f'<ellipse cx="{hx}" cy="30" rx="22" ry="16" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
    b += f'<ellipse cx="{hx + 2}" cy="25" rx="3.5" ry="4.5" fill="{INK}"/><circle cx="{hx + 3}" cy="23.5" r="1.3" fill="#fff"/>'
    b += f'<circle cx="{hx + 16}" cy="29" r="1.8" fill="{INK}"/>'
    b += mouth(hx + 8, 34, face).replace('rx="7" ry="5"', 'rx="5" ry="3.5"')
    b += '</g>'
    svg(name, 200, 160, 200, 160, b)


dino("dino_idle_0")
dino("dino_idle_1", neck=2, bob=1)
for i, legs in enumerate(((-5, 5, 5, -5), (0, 0, 0, 0), (5, -5, -5, 5), (0, 0, 0, 0))):
    dino(f"dino_walk_{i}", legs=legs, bob=(0 if i % 2 else -2), neck=(i % 2) * 2)


# --- The mermaid on her rock: teal tail, long coral hair, a crown once she has her pearl. ------

def mermaid(name, tail=0, arm="down", face="smile", crown=False, bob=0):
    skin, tailc, hair = "#f6c9a0", "#2bb3a3", "#ff7a5c"
    b = f'<ellipse cx="70" cy="150" rx="56" ry="10" fill="#7f8c8d" stroke="{INK}" stroke-width="3"/>'
    b += f'<path d="M20 150 Q30 118 70 122 Q112 118 122 150 Z" fill="#95a5a6" stroke="{INK}" stroke-width="3"/>'
    b += f'<g transform="translate(0 {bob})">'
    b += (f'<path d="M56 96 Q40 126 70 132 Q96 136 {104 + tail} {120 - tail} " fill="none" stroke="{INK}" '
          f'stroke-width="26" stroke-linecap="round"/><path d="M56 96 Q40 126 70 132 Q96 136 {104 + tail} {120 - tail}" '
          f'fill="none" stroke="{tailc}" stroke-width="20" stroke-linecap="round"/>')
    b += f'<path d="M{104 + tail} {120 - tail} l16 -16 l-2 22 z" fill="{tailc}" stroke="{INK}" stroke-width="3"/>'
    b += f'<path d="M44 40 Q36 80 44 100 L58 100 Z" fill="{hair}" stroke="{INK}" stroke-width="3"/>'
    b += f'<rect x="46" y="62" width="30" height="40" rx="12" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
    b += f'<path d="M48 72 Q61 80 74 72" fill="none" stroke="#e056a0" stroke-width="6" stroke-linecap="round"/>'
    if arm == "out":
        b += limb(72, 72, 100, 66, skin, 9) + f'<circle cx="102" cy="65" r="6" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
    elif arm == "wave":
        b += limb(72, 72, 90, 46, skin, 9) + f'<circle cx="91" cy="44" r="6" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
    else:
        b += limb(72, 72, 78, 96, skin, 9)
    b += limb(50, 72, 44, 96, skin, 9)
    b += f'<circle cx="61" cy="44" r="20" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
    b += f'<path d="M40 46 Q40 20 62 22 Q84 20 82 44 Q70 30 58 34 Q48 36 40 46 Z" fill="{hair}" stroke="{INK}" stroke-width="3"/>'
    b += eyes(61, 46, 7) + mouth(61, 54, face).replace('rx="7" ry="5"', 'rx="4" ry="3"')
    if crown:
        b += f'<path d="M46 26 L50 12 L56 22 L61 8 L66 22 L72 12 L76 26 Z" fill="#f2c94c" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    b += '</g>'
    svg(name, 140, 160, 140, 160, b)


mermaid("sereia_idle_0")
mermaid("sereia_idle_1", tail=3, bob=1)
mermaid("sereia_acao_0", tail=8, arm="wave")
mermaid("sereia_acao_1", tail=-4, arm="wave", face="open")
mermaid("sereia_talk_0", face="open")
mermaid("sereia_talk_1", tail=2)
mermaid("sereia_dando_0", arm="out")
mermaid("sereia_dando_1", arm="out", tail=3, bob=1)
mermaid("sereia_coroa_0", crown=True)
mermaid("sereia_coroa_1", crown=True, tail=3, bob=1)

# The pearl for the mermaid's hand.
prop("items", "perola", 60, 60,
     f'<path d="M6 40 Q30 60 54 40 Q48 54 30 56 Q12 54 6 40 Z" fill="#f5cba7" stroke="{INK}" stroke-width="3"/>'
     f'<circle cx="30" cy="30" r="15" fill="#f4f1fb" stroke="{INK}" stroke-width="3"/>'
     f'<circle cx="25" cy="25" r="4" fill="#ffffff"/>')

# Book key 4.2 (Fantasy), the medieval key's picture in violet.
_here = os.path.dirname(__file__)
with open(os.path.join(_here, "..", "items", "chave_livro_medieval.svg")) as f:
    _key = f.read()
with open(os.path.join(_here, "..", "items", "chave_livro_fantasia.svg"), "w") as f:
    f.write(_key.replace("#e57373", "#9575cd"))


# --- The hummingbird: a small green-and-violet bird with a long beak, wings up or down. -------

def hummingbird(name, wing="up", tilt=0, dx=0, dy=0):
    body, wingc = "#3fbf7f", "#8e6cd8"
    b = f'<g transform="translate({dx} {dy}) rotate({tilt} 50 45)">'
    if wing == "up":
        b += f'<path d="M44 40 Q30 6 58 10 Q60 28 52 40 Z" fill="{wingc}" stroke="{INK}" stroke-width="3"/>'
    else:
        b += f'<path d="M44 46 Q24 70 52 70 Q58 58 54 46 Z" fill="{wingc}" stroke="{INK}" stroke-width="3"/>'
    b += f'<path d="M30 52 L10 66 L18 50 Z" fill="{wingc}" stroke="{INK}" stroke-width="3"/>'
    b += f'<ellipse cx="48" cy="48" rx="20" ry="13" fill="{body}" stroke="{INK}" stroke-width="3"/>'
    b += f'<circle cx="66" cy="38" r="10" fill="{body}" stroke="{INK}" stroke-width="3"/>'
    b += f'<path d="M74 38 L96 36 L74 41 Z" fill="#2b2438"/>'
    b += f'<circle cx="68" cy="36" r="2.6" fill="{INK}"/><circle cx="68.8" cy="35.2" r="0.9" fill="#fff"/>'
    b += f'<ellipse cx="52" cy="54" rx="9" ry="4" fill="#e8f8c8"/>'
    b += '</g>'
    svg(name, 100, 90, 100, 90, b)


hummingbird("beija_flor_idle_0", wing="up")
hummingbird("beija_flor_idle_1", wing="down", dy=1)
hummingbird("beija_flor_acao_0", wing="up", tilt=-20)
hummingbird("beija_flor_acao_1", wing="down", tilt=20, dy=-2)
hummingbird("beija_flor_talk_0", wing="up", dy=-1)
hummingbird("beija_flor_talk_1", wing="down", dy=1)
hummingbird("beija_flor_embora_0", wing="up", tilt=-15, dx=10, dy=-8)
hummingbird("beija_flor_embora_1", wing="down", tilt=-25, dx=25, dy=-20)
