#!/usr/bin/env python3
"""Draws the ending's pictures (the beach, the medallion, the portraits, the credits pages) and
the tile sheet of the developer's tile map. Run from this folder; writes ../ending and ../tiles."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
INK = "#2b2438"


def write(folder, name, w, h, body):
    path = os.path.join(HERE, "..", folder, name + ".svg")
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}">{body}</svg>\n')


def beach():
    body = ('<rect width="1400" height="800" fill="#8fd3f4"/>'
            '<circle cx="1180" cy="150" r="80" fill="#ffe066"/>'
            '<rect y="300" width="1400" height="160" fill="#2f8fd8"/>'
            '<path d="M0 330 Q175 300 350 330 T700 330 T1050 330 T1400 330" fill="none" '
            'stroke="#ffffff" stroke-width="8" opacity="0.6"/>'
            '<path d="M0 460 Q350 420 700 450 T1400 440 L1400 800 L0 800 Z" fill="#f4d58d"/>'
            '<path d="M160 700 Q150 560 200 450" stroke="#7a4a22" stroke-width="22" fill="none"/>'
            '<path d="M200 450 Q120 420 80 470 M200 450 Q260 400 320 440 M200 450 Q190 380 130 370'
            ' M200 450 Q260 380 290 360" stroke="#3cab4f" stroke-width="20" fill="none" '
            'stroke-linecap="round"/>'
            '<ellipse cx="1100" cy="640" rx="70" ry="18" fill="#e0b870"/>')
    write("ending", "praia", 1400, 800, body)
    write("ending", "logo_orvik", 360, 120,
          f'<rect x="6" y="6" width="348" height="108" rx="40" fill="#ffd23f" stroke="{INK}" '
          f'stroke-width="8"/><circle cx="90" cy="60" r="30" fill="#f2c79b" stroke="{INK}" '
          f'stroke-width="6"/><path d="M150 60 L170 40 L190 60 L210 40 L230 60 L250 40 L270 60" '
          f'stroke="{INK}" stroke-width="8" fill="none" stroke-linejoin="round"/>')


def medallion():
    write("ending", "medalhao_completo", 96, 96,
          f'<circle cx="48" cy="48" r="40" fill="#ffd23f" stroke="{INK}" stroke-width="6"/>'
          f'<path d="M48 20 L56 40 L78 40 L60 53 L67 74 L48 61 L29 74 L36 53 L18 40 L40 40 Z" '
          f'fill="#3cc86b" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')


def portrait(name, skin, hair, mouth):
    body = (f'<rect width="300" height="300" rx="30" fill="#fff6e0" stroke="{INK}" '
            f'stroke-width="8"/>'
            f'<circle cx="150" cy="160" r="90" fill="{skin}" stroke="{INK}" stroke-width="6"/>'
            f'<path d="M60 140 Q150 30 240 140 Q200 90 150 95 Q100 90 60 140 Z" fill="{hair}" '
            f'stroke="{INK}" stroke-width="6"/>'
            f'<circle cx="120" cy="160" r="10" fill="{INK}"/>'
            f'<circle cx="180" cy="160" r="10" fill="{INK}"/>'
            f'<path d="{mouth}" stroke="{INK}" stroke-width="7" fill="none" '
            f'stroke-linecap="round"/>')
    write("ending", name, 300, 300, body)


def portraits():
    smile, open_, wow, laugh = ("M115 200 Q150 230 185 200", "M125 205 Q150 235 175 205 Z",
                                "M140 205 Q150 225 160 205 Q150 190 140 205",
                                "M110 195 Q150 250 190 195 Z")
    for i, m in enumerate([smile, open_, laugh]):
        portrait(f"fala_orvik_{i}", "#f2c79b", "#6b3b1f", m)
    for i, m in enumerate([smile, wow, open_, laugh]):
        portrait(f"fala_lunessa_{i}", "#e8b88f", "#d94f70", m)


def pages():
    write("ending", "livro_creditos", 900, 600,
          f'<rect x="10" y="10" width="880" height="580" rx="24" fill="#7a3e2a" stroke="{INK}" '
          f'stroke-width="8"/><rect x="40" y="36" width="405" height="528" fill="#fffaf0"/>'
          f'<rect x="455" y="36" width="405" height="528" fill="#fffaf0"/>'
          f'<line x1="450" y1="36" x2="450" y2="564" stroke="{INK}" stroke-width="6"/>')
    write("ending", "fim", 600, 400,
          f'<rect width="600" height="400" rx="30" fill="#ffd23f" stroke="{INK}" '
          f'stroke-width="10"/><circle cx="220" cy="200" r="70" fill="#f2c79b" stroke="{INK}" '
          f'stroke-width="6"/><circle cx="380" cy="200" r="70" fill="#e8b88f" stroke="{INK}" '
          f'stroke-width="6"/><path d="M190 230 Q220 260 250 230 M350 230 Q380 260 410 230" '
          f'stroke="{INK}" stroke-width="7" fill="none"/>')
    write("ending", "praia_ui", 900, 600,
          '<rect width="900" height="600" fill="#8fd3f4"/><rect y="230" width="900" height="120"'
          ' fill="#2f8fd8"/><path d="M0 350 Q450 300 900 340 L900 600 L0 600 Z" '
          'fill="#f4d58d"/><circle cx="760" cy="110" r="60" fill="#ffe066"/>')


def tiles():
    colours = [("#8bc34a", ""), ("#c8a165", ""), ("#5d8aa8", ""), ("#7d7d7d",
               f'<rect x="10" y="10" width="80" height="80" fill="none" stroke="{INK}" '
               f'stroke-width="6"/>')]
    for i, (fill, extra) in enumerate(colours):
        write("tiles", f"tile_{i}", 100, 100,
              f'<rect width="100" height="100" fill="{fill}"/>{extra}')


if __name__ == "__main__":
    beach()
    medallion()
    portraits()
    pages()
    tiles()
