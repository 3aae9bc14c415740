#!/usr/bin/env python3
"""Draws the Detective parlour and attic, the pirates' garden, their props and the items of both
worlds as flat SVG in the style of make_worlds.py.

Run from the repository root:  python3 content/sprites/source/make_det_pir.py
Rooms at 50 design units per world unit (pictures 11 high round 10-high rooms); props and items
at 100 pixels per unit, centred on their object. The output is the same on every run.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_rooms import INK, circle, ellipse, line, path, poly, rect, tufts, write  # noqa: E402
from make_puzzles import prop  # noqa: E402
from make_worlds import room  # noqa: E402


# --- rooms -----------------------------------------------------------------------------------

def sala_deco(b, w, fy, rng):
    for x in range(0, int(w), 50):  # green damask wallpaper
        b.append(rect(x, 0, 25, fy, "#66bb6a", sw=0))
    b.append(rect(0, fy - 24, w, 24, "#4e342e", sw=4))
    for x in range(0, int(w), 80):
        b.append(line(x, fy, x, 500, "#795548", 3))
    b.append(rect(w * 0.45, 40, 110, 80, "#ffd54f", sw=5))  # a portrait
    b.append(circle(w * 0.45 + 55, 72, 18, "#ffccbc", 3))
    b.append(path(f"M{w * 0.45 + 30} 120 Q{w * 0.45 + 55} 88 {w * 0.45 + 80} 120 Z", "#3949ab", 3))
    b.append(circle(w * 0.7, 50, 22, "#fff9c4", 4))  # a lamp
    b.append(line(w * 0.7, 0, w * 0.7, 28, INK, 3))
    b.append(ellipse(w * 0.55, fy + 140, 230, 60, "#1565c0", 5))  # the rug
    b.append(ellipse(w * 0.55, fy + 140, 190, 42, "#64b5f6", 0, "none"))


def sotao_deco(b, w, fy, rng):
    for k in range(0, int(w), 120):  # roof beams
        b.append(poly([(k, 0), (k + 20, 0), (k + 60, fy), (k + 40, fy)], "#6d4c41", 3))
    b.append(rect(0, fy - 20, w, 20, "#5d4037", sw=4))
    b.append(circle(w * 0.3, 70, 34, "#b3e5fc", 5))  # the round attic window
    b.append(line(w * 0.3 - 34, 70, w * 0.3 + 34, 70, INK, 4))
    b.append(line(w * 0.3, 36, w * 0.3, 104, INK, 4))
    for x in range(0, int(w), 70):
        b.append(line(x, fy, x, 500, "#8d6e63", 3))
    for _ in range(18):  # dust
        x, y = rng.uniform(20, w - 20), rng.uniform(fy + 20, 480)
        b.append(ellipse(x, y, 8, 3, "#d7ccc8", 0, "none"))
    b.append(rect(w * 0.7, fy - 80, 70, 60, "#a1887f", sw=4))  # old trunks
    b.append(rect(w * 0.7 + 80, fy - 60, 50, 40, "#8d6e63", sw=4))


def jardim_deco(b, w, fy, rng):
    b.append(rect(0, 0, w, fy, "#1b5e20", sw=0))
    for x in range(0, int(w), 60):  # jungle leaves behind
        b.append(ellipse(x + 30, fy - 30, 46, 60, "#2e7d32", 4))
        b.append(ellipse(x + 10, fy - 90, 30, 40, "#43a047", 3))
    for k in range(8):  # bright flowers
        x, y = rng.uniform(30, w - 30), rng.uniform(30, fy - 60)
        b.append(circle(x, y, 8, rng.choice(("#ff4081", "#ffeb3b", "#ff7043")), 3))
    b.append(line(0, fy, w, fy, INK, 4))
    b.append(tufts(rng, 10, fy + 15, w - 10, 490, "#66bb6a", 120, 7))


# --- props -----------------------------------------------------------------------------------

def lareira():
    b = [rect(10, 10, 300, 230, "#bcaaa4", 6, sw=6), rect(0, 0, 320, 34, "#6d4c41", 4, sw=6),
         path("M60 240 L60 110 Q160 50 260 110 L260 240 Z", "#3e2723", 5)]
    return prop(320, 240, "".join(b))


def fogo():
    b = [path("M20 90 Q10 50 40 20 Q40 50 56 40 Q60 10 80 0 Q90 40 110 30 Q130 60 120 90 Z", "#ff7043", 5),
         path("M44 90 Q40 60 60 50 Q66 70 80 60 Q96 74 90 90 Z", "#ffee58", 4),
         rect(10, 84, 120, 14, "#6d4c41", 4, sw=4)]
    return prop(140, 100, "".join(b))


def corda():
    b = [line(40, 0, 40, 130, "#a1887f", 8), rect(12, 120, 56, 50, "#8d6e63", 10, sw=5),
         line(14, 140, 66, 140, "#5d4037", 5)]
    return prop(80, 175, "".join(b))


def busto():
    b = [rect(20, 110, 80, 90, "#eceff1", 4, sw=5), rect(10, 100, 100, 16, "#cfd8dc", 3, sw=5),
         path("M30 100 Q30 60 60 60 Q90 60 90 100 Z", "#e0e0e0", 5),
         circle(60, 40, 26, "#f5f5f5", 5), line(50, 36, 54, 36, INK, 4), line(66, 36, 70, 36, INK, 4),
         path("M56 52 Q60 56 64 52", "none", 3)]
    return prop(120, 200, "".join(b))


def estante():
    b = [rect(4, 4, 72, 252, "#6d4c41", 4, sw=6)]
    colours = ("#e53935", "#1e88e5", "#fdd835", "#43a047", "#8e24aa", "#fb8c00")
    for row in range(4):
        y = 14 + row * 60
        b.append(line(8, y + 52, 72, y + 52, INK, 4))
        for k in range(5):
            b.append(rect(12 + k * 12, y + 8, 10, 44, colours[(row + k) % 6], sw=2))
    return prop(80, 260, "".join(b))


def relogio():
    """The bust's clock over the bookcase: a round face with two hands."""
    b = [circle(40, 40, 34, "#fff8e1", 6), circle(40, 40, 4, INK, 2),
         line(40, 40, 40, 16, INK, 5), line(40, 40, 58, 40, INK, 5),
         line(40, 8, 40, 14, INK, 4), line(72, 40, 66, 40, INK, 4), line(40, 72, 40, 66, INK, 4),
         line(8, 40, 14, 40, INK, 4)]
    return prop(80, 80, "".join(b))


def mesinha():
    b = [ellipse(60, 24, 56, 16, "#8d6e63", 5), line(30, 30, 24, 96, INK, 6), line(90, 30, 96, 96, INK, 6),
         line(60, 34, 60, 96, INK, 6), ellipse(48, 14, 14, 8, "#fff59d", 3)]
    return prop(120, 100, "".join(b))


def cofre():
    b = [rect(6, 6, 168, 168, "#455a64", 10, sw=6), rect(24, 24, 132, 132, "#263238", 6, sw=4)]
    return prop(180, 180, "".join(b))


def porta_cofre():
    b = [rect(4, 4, 132, 132, "#78909c", 6, sw=6), circle(70, 70, 30, "#b0bec5", 5),
         line(70, 44, 70, 96, INK, 5), line(44, 70, 96, 70, INK, 5), circle(70, 70, 8, "#ffca28", 3)]
    return prop(140, 140, "".join(b))


def marca(shape):
    dash = ' stroke-dasharray="10 8"'
    b = [rect(6, 6, 78, 58, "#cfd8dc", 8, sw=4)]
    if shape == "longo":
        b.append(rect(16, 28, 58, 14, "none", 6, "#37474f", 5, dash))
    elif shape == "cilindro":
        b.append(circle(45, 35, 20, "none", 5, "#37474f"))
    else:
        b.append(path("M45 12 L51 28 L68 29 L55 40 L60 57 L45 47 L30 57 L35 40 L22 29 L39 28 Z", "none", 5, "#37474f",
                      dash))
    return prop(90, 70, "".join(b))


def pegadas():
    b = []
    for k in range(6):
        x, y = 20 + k * 30, 60 + (12 if k % 2 else -12)
        b.append(ellipse(x, y, 9, 14, "#8d6e63", 0, "none"))
    return prop(200, 120, "".join(b))


def tapete():
    b = [rect(6, 6, 148, 78, "#ad1457", 10, sw=5), rect(20, 18, 120, 54, "#f06292", 8, sw=3)]
    return prop(160, 90, "".join(b))


def balanca():
    b = [rect(40, 60, 20, 60, "#8d6e63", sw=4), ellipse(50, 56, 46, 12, "#ffca28", 5), rect(20, 118, 60, 12, "#6d4c41", sw=4)]
    return prop(100, 135, "".join(b))


def gaiola():
    b = [path("M10 160 L10 50 Q80 -10 150 50 L150 160 Z", "none", 6, "#fbc02d")]
    for x in range(30, 150, 20):
        b.append(line(x, 30 if 50 < x < 110 else 50, x, 160, "#fbc02d", 5))
    b.append(rect(4, 154, 152, 12, "#f9a825", 4, sw=4))
    b.append(line(80, 0, 80, 20, INK, 4))
    return prop(160, 170, "".join(b))


def chave_livro(fill):
    b = [path("M14 22 L44 14 L68 22 L68 70 L44 62 L14 70 Z", fill, 5), line(44, 14, 44, 62, INK, 4),
         circle(28, 38, 7, "#ffd54f", 3), line(34, 40, 40, 42, "#ffd54f", 5),
         path("M70 8 L73 16 L80 18 L73 21 L70 29 L67 21 L60 18 L67 16 Z", "#fff59d", 2)]
    return prop(84, 80, "".join(b))


def medalhao():
    b = [circle(40, 40, 32, "#ffca28", 6), circle(40, 40, 20, "#ffe082", 3),
         path("M40 26 L44 36 L54 36 L46 42 L49 52 L40 46 L31 52 L34 42 L26 36 L36 36 Z", "#e65100", 2)]
    return prop(80, 80, "".join(b))


def areia_x():
    return prop(140, 80, path("M6 76 Q30 10 70 8 Q110 10 134 76 Z", "#ffca28", 5) + ellipse(56, 36, 14, 6, "#ffe082", 0, "none"))


def portao_bambu():
    b = [rect(10 + k * 16, 4, 14, 232, "#c0ca33", 4, sw=4) for k in range(3)]
    b += [line(6, 60, 58, 60, "#827717", 6), line(6, 180, 58, 180, "#827717", 6)]
    return prop(64, 240, "".join(b))


def cerca_bambu(h):
    b = [rect(8 + k * 14, 4, 12, h - 8, "#9e9d24", 3, sw=3) for k in range(3)]
    b.append(line(4, h * 0.3, 56, h * 0.3, "#827717", 5))
    return prop(60, h, "".join(b))


def planta_boca():
    b = [path("M10 60 Q40 -10 90 40 L60 60 Z", "#43a047", 5), path("M10 70 Q40 150 90 90 L60 70 Z", "#43a047", 5),
         path("M26 40 L34 54 L42 38 L50 52 L58 40", "none", 4, "#ffffff"),
         path("M26 90 L34 76 L42 92 L50 78 L58 90", "none", 4, "#ffffff"), ellipse(40, 64, 24, 8, "#e53935", 3)]
    return prop(160, 208, '<g transform="scale(1.6)">' + "".join(b) + "</g>")


def planta_caule():
    b = [path("M40 250 Q70 160 50 90", "none", 12, "#2e7d32"), ellipse(80, 200, 40, 16, "#66bb6a", 4),
         ellipse(20, 170, 30, 12, "#66bb6a", 4), ellipse(50, 80, 40, 26, "#7cb342", 5),
         path("M32 80 Q50 90 68 80", "none", 4), line(38, 70, 46, 72, INK, 3), line(56, 72, 64, 70, INK, 3)]
    return prop(120, 260, "".join(b))


def cipos():
    b = []
    for k in range(7):
        x = 10 + k * 16
        b.append(path(f"M{x} 0 Q{x + 10} 60 {x} 120 Q{x - 8} 180 {x + 4} 240", "none", 7, "#558b2f"))
        b.append(ellipse(x + 6, 60 + (k % 3) * 50, 8, 5, "#8bc34a", 2))
    return prop(120, 240, "".join(b))


def sino():
    b = [line(20, 0, 20, 200, "#6d4c41", 10), line(20, 20, 70, 20, "#6d4c41", 8),
         path("M50 30 Q50 22 60 22 Q70 22 70 30 L78 74 L42 74 Z", "#ffca28", 5), line(40, 76, 80, 76, INK, 5)]
    return prop(90, 200, "".join(b))


def prancha():
    b = [rect(6, 6, 48, 228, "#a1887f", 4, sw=5)]
    b += [line(8, 40 + k * 40, 52, 40 + k * 40, "#6d4c41", 4) for k in range(5)]
    return prop(60, 240, "".join(b))


# --- items -----------------------------------------------------------------------------------

def lupa():
    b = [line(64, 64, 100, 100, "#6d4c41", 14), circle(44, 44, 34, "#b3e5fc", 7), path("M26 36 Q32 22 46 20", "none", 5, "#ffffff")]
    return prop(110, 110, "".join(b))


def caneta():
    b = [path("M8 38 L14 30 L74 30 L74 46 L14 46 Z", "#1e88e5", 4), path("M74 30 L90 38 L74 46 Z", "#ffe082", 4),
         line(20, 30, 40, 26, INK, 3)]
    return prop(96, 70, "".join(b))


def filme():
    b = [rect(14, 14, 52, 52, "#212121", 8, sw=4), circle(40, 40, 16, "#9e9e9e", 3), circle(40, 40, 5, "#212121", 2),
         path("M66 34 L88 34 L88 50 L66 50", "#ffb300", 3)]
    return prop(92, 80, "".join(b))


def digital():
    b = [rect(8, 8, 64, 80, "#fffde7", 4, sw=4)]
    for r in (10, 16, 22, 28):
        b.append(path(f"M{40 - r} 52 Q{40 - r} {52 - r * 1.3} 40 {52 - r * 1.3} Q{40 + r} {52 - r * 1.3} {40 + r} 52",
                      "none", 3, "#5c6bc0"))
    return prop(80, 96, "".join(b))


def cachimbo():
    b = [path("M8 30 L56 30 L56 40 L8 40 Z", "#4e342e", 4), path("M52 18 L84 18 L80 60 Q68 70 56 60 Z", "#8d6e63", 5),
         ellipse(68, 18, 16, 5, "#3e2723", 3)]
    return prop(92, 74, "".join(b))


def tesoura():
    b = [line(40, 40, 86, 12, "#b0bec5", 8), line(40, 40, 86, 68, "#b0bec5", 8), circle(24, 28, 12, "#e53935", 5),
         circle(24, 54, 12, "#e53935", 5), circle(40, 40, 3, INK, 2)]
    return prop(94, 80, "".join(b))


def feijao():
    b = [path("M20 40 Q16 12 42 12 Q64 12 58 30 Q52 44 62 56 Q64 72 40 70 Q22 68 20 40 Z", "#66bb6a", 5),
         path("M34 24 Q30 38 38 54", "none", 3, "#c5e1a5"), path("M60 12 L64 4 L68 12 L64 18 Z", "#fff59d", 2)]
    return prop(80, 80, "".join(b))


def pa():
    b = [line(20, 10, 60, 60, "#8d6e63", 9), path("M56 52 L82 60 L88 84 L66 90 L52 72 Z", "#90a4ae", 5),
         line(12, 16, 28, 4, INK, 6)]
    return prop(96, 96, "".join(b))


def peixe():
    b = [path("M10 40 Q40 8 70 40 Q40 72 10 40 Z", "#4fc3f7", 5), path("M68 40 L90 22 L90 58 Z", "#0288d1", 5),
         circle(28, 36, 4, INK, 2)]
    return prop(96, 80, "".join(b))


def badalo():
    b = [line(40, 6, 40, 50, "#616161", 7), circle(40, 62, 16, "#ffb300", 5)]
    return prop(80, 84, "".join(b))


def dica_lupa():
    """Orvik's thought balloon at the footprints: the magnifier."""
    b = [ellipse(50, 42, 44, 36, "#ffffff", 4), circle(22, 84, 7, "#ffffff", 3), circle(12, 95, 4, "#ffffff", 3),
         line(56, 50, 74, 68, "#6d4c41", 8), circle(44, 38, 16, "#b3e5fc", 5)]
    return prop(100, 100, "".join(b))


def main():
    write("worlds/detetive/sala.svg", room(20, "#43a047", 3.5, "#a1887f", sala_deco, 81))
    write("worlds/detetive/sotao.svg", room(18, "#a1887f", 3.5, "#bcaaa4", sotao_deco, 82))
    write("worlds/piratas/jardim.svg", room(20, "#1b5e20", 3.5, "#9ccc65", jardim_deco, 83))
    for name, fn in (("lareira", lareira), ("fogo_lareira", fogo), ("corda", corda), ("busto", busto),
                     ("estante", estante), ("relogio", relogio), ("mesinha", mesinha), ("cofre", cofre), ("porta_cofre", porta_cofre),
                     ("pegadas", pegadas), ("tapete", tapete), ("balanca", balanca), ("gaiola", gaiola)):
        write(f"worlds/detetive/{name}.svg", fn())
    for shape in ("longo", "cilindro", "especial"):
        write(f"worlds/detetive/marca_{shape}.svg", marca(shape))
    for name, fn in (("areia_x", areia_x), ("portao_bambu", portao_bambu), ("planta_boca", planta_boca),
                     ("planta_caule", planta_caule), ("cipos", cipos), ("sino", sino), ("prancha", prancha)):
        write(f"worlds/piratas/{name}.svg", fn())
    write("worlds/piratas/cerca_bambu_alta.svg", cerca_bambu(320))
    write("worlds/piratas/cerca_bambu_baixa.svg", cerca_bambu(110))
    write("items/chave_livro_detetive.svg", chave_livro("#5c6bc0"))
    write("items/medalhao.svg", medalhao())
    write("tutorial/dica_lupa.svg", dica_lupa())
    for name, fn in (("lupa", lupa), ("caneta", caneta), ("filme", filme), ("digital", digital),
                     ("cachimbo", cachimbo), ("tesoura", tesoura), ("feijao", feijao), ("pa", pa),
                     ("peixe", peixe), ("badalo", badalo)):
        write(f"items/{name}.svg", fn())


if __name__ == "__main__":
    main()
