#!/usr/bin/env python3
"""Draws the hub's books (the shelf's book objects and their cobwebs) and the book list: the
panel, one cover per world (locked and open), the open-book picture, the new-book badge, the
current-world arrow, the star and the full-world balloon, as flat SVG pictures.

Run from the repository root:  python3 content/sprites/source/make_books.py
Shelf pictures are at 100 pixels per world unit; interface pictures at canvas units. The output
is the same on every run.
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
INK = "#2b2438"

# By world: name, cover colour, and the emblem drawn on the cover.
WORLDS = [
    ("medieval", "#e53935", "M30 30 L50 22 L70 30 L70 52 Q70 70 50 78 Q30 70 30 52 Z"),   # shield
    ("dinossauro", "#43a047", "M26 70 Q30 40 50 36 Q62 34 66 24 L74 28 Q72 44 60 50 L62 70 Z"),
    ("fantasia", "#8e5bd6", "M50 20 L57 42 L80 42 L61 55 L68 78 L50 64 L32 78 L39 55 L20 42 L43 42 Z"),
    ("detetive", "#795548", "M38 30 A16 16 0 1 0 38.1 30 Z M50 58 L70 78"),                 # lens
    ("piratas", "#1e88e5", "M24 60 L76 60 L66 74 L34 74 Z M50 24 L50 60 M50 26 L70 52 L50 52"),
    ("van", "#ffb300", "M20 44 Q20 30 34 30 L66 30 Q80 30 80 46 L80 66 L20 66 Z"),
]


def write(rel, w, h, body):
    path = os.path.join(ROOT, rel + ".svg")
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}">\n{body}</svg>\n')


def ink(width=5):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def cover(colour, emblem, locked):
    fill = "#9e9aa6" if locked else colour
    body = (f'  <rect x="10" y="6" width="80" height="108" rx="8" fill="{fill}" {ink()}/>\n'
            f'  <rect x="10" y="6" width="14" height="108" rx="6" fill="#000000" opacity="0.18"/>\n'
            f'  <g transform="translate(4 12)"><path d="{emblem}" fill="#fff8e1" {ink(4)}/></g>\n')
    if locked:
        body += (f'  <path d="M38 72 L38 62 Q38 50 50 50 Q62 50 62 62 L62 72" fill="none" {ink(6)}/>\n'
                 f'  <rect x="32" y="70" width="36" height="30" rx="5" fill="#ffd23f" {ink()}/>\n'
                 f'  <circle cx="50" cy="84" r="4" fill="{INK}"/>\n')
    return body


for name, colour, emblem in WORLDS:
    write(f"sprites/ui/books/livro_{name}", 100, 120, cover(colour, emblem, False))
    write(f"sprites/ui/books/livro_{name}_fechado", 100, 120, cover(colour, emblem, True))
    if name != "van":
        # The shelf's book object: a spine with two gold bands.
        write(f"sprites/worlds/van/books/livro_{name}", 30, 50,
              f'  <rect x="3" y="3" width="24" height="44" rx="3" fill="{colour}" {ink(3)}/>\n'
              f'  <line x1="7" y1="12" x2="23" y2="12" stroke="#ffd23f" stroke-width="3"/>\n'
              f'  <line x1="7" y1="38" x2="23" y2="38" stroke="#ffd23f" stroke-width="3"/>\n')

write("sprites/worlds/van/books/teia", 44, 60,
      '  <g stroke="#f5f5f5" stroke-width="2" fill="none" opacity="0.9">\n'
      '    <path d="M2 2 L42 58 M42 2 L2 58 M22 0 L22 60 M0 30 L44 30"/>\n'
      '    <path d="M12 16 Q22 20 32 16 Q36 30 32 44 Q22 40 12 44 Q8 30 12 16 Z"/>\n'
      '    <path d="M17 23 Q22 25 27 23 Q29 30 27 37 Q22 35 17 37 Q15 30 17 23 Z"/>\n  </g>\n')

write("sprites/ui/books/painel", 640, 150,
      f'  <rect x="4" y="4" width="632" height="142" rx="24" fill="#f3e3c3" {ink(6)}/>\n'
      '  <rect x="20" y="18" width="600" height="114" rx="16" fill="#e7cfa1"/>\n')

write("sprites/ui/books/livro_aberto", 100, 120,
      f'  <path d="M6 26 Q28 16 50 28 Q72 16 94 26 L94 104 Q72 94 50 106 Q28 94 6 104 Z" fill="#fff8e1" {ink()}/>\n'
      f'  <line x1="50" y1="28" x2="50" y2="106" stroke="{INK}" stroke-width="4"/>\n'
      '  <path d="M16 44 L40 40 M16 58 L40 54 M60 40 L84 44 M60 54 L84 58" stroke="#b0a48a" stroke-width="4" stroke-linecap="round"/>\n')

write("sprites/ui/books/novo", 48, 48,
      f'  <circle cx="24" cy="24" r="19" fill="#e53935" {ink(4)}/>\n'
      '  <line x1="24" y1="13" x2="24" y2="27" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>\n'
      '  <circle cx="24" cy="35" r="3.5" fill="#ffffff"/>\n')

write("sprites/ui/books/seta", 48, 40,
      f'  <path d="M6 6 L42 6 L24 34 Z" fill="#ffd23f" {ink(4)}/>\n')

write("sprites/ui/books/estrela", 64, 64,
      f'  <path d="M32 4 L40 24 L61 24 L44 37 L50 58 L32 46 L14 58 L20 37 L3 24 L24 24 Z" fill="#ffe14d" {ink(4)}/>\n')

write("sprites/ui/books/balao_cheio", 120, 100,
      f'  <path d="M14 10 L106 10 Q114 10 114 18 L114 66 Q114 74 106 74 L50 74 L34 92 L36 74 L14 74 Q6 74 6 66 L6 18 Q6 10 14 10 Z" fill="#ffffff" {ink(4)}/>\n'
      f'  <rect x="30" y="26" width="60" height="38" rx="5" fill="#c98b4e" {ink(4)}/>\n'
      '  <line x1="36" y1="20" x2="84" y2="70" stroke="#e53935" stroke-width="7" stroke-linecap="round"/>\n')
