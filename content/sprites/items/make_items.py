#!/usr/bin/env python3
"""Draws the world items, their flame and water children, the dragged-picture overlays, the
refusing obstacles and the balloon pictures of the tap detection as flat SVG pictures.

Run from the repository root:  python3 content/sprites/items/make_items.py
Sizes are in pixels at the default 100 pixels per world unit; every picture is centred on its
object's position (pivot 0.5, 0.5). The output is the same on every run.
"""
import os

OUT = os.path.dirname(os.path.abspath(__file__))
INK = "#2b2438"
STROKE = 5


def svg(name, w, h, body):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}</svg>\n')
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def ink(extra=""):
    return f'stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round" stroke-linecap="round" {extra}'


# Helmet: a round steel cap with a nose guard and a red plume.
svg("elmo", 90, 80, f"""  <path d="M14 58 Q14 16 45 14 Q76 16 76 58 Z" fill="#b8c3cf" {ink()}/>
  <path d="M22 50 Q24 26 45 23" fill="none" stroke="#e6edf3" stroke-width="5" stroke-linecap="round"/>
  <rect x="9" y="54" width="72" height="12" rx="5" fill="#8e9aa8" {ink()}/>
  <rect x="40" y="54" width="10" height="22" rx="4" fill="#8e9aa8" {ink()}/>
  <path d="M45 14 Q52 2 66 6 Q58 10 54 16" fill="#e0453a" {ink()}/>
""")

# Sickle: a curved blade on a wooden handle.
svg("foice", 90, 90, f"""  <path d="M30 62 Q18 20 56 12 Q84 10 82 36 Q70 22 52 26 Q34 34 40 60 Z" fill="#d9e1e8" {ink()}/>
  <rect x="24" y="56" width="16" height="32" rx="6" transform="rotate(-25 32 72)" fill="#b5773d" {ink()}/>
""")

# Bucket: wooden staves, iron hoops and a handle.
svg("balde", 80, 90, f"""  <path d="M14 30 Q40 -4 66 30" fill="none" {ink()}/>
  <path d="M12 30 L68 30 L60 84 L20 84 Z" fill="#8f5530" {ink()}/>
  <line x1="30" y1="32" x2="32" y2="82" stroke="#6e3f22" stroke-width="4"/>
  <line x1="50" y1="32" x2="48" y2="82" stroke="#6e3f22" stroke-width="4"/>
  <path d="M18 34 L24 80" stroke="#b57a4a" stroke-width="4" stroke-linecap="round"/>
  <rect x="11" y="40" width="58" height="8" rx="3" fill="#6d7480" {ink('stroke-width="4"')}/>
  <rect x="16" y="68" width="48" height="8" rx="3" fill="#6d7480" {ink('stroke-width="4"')}/>
""")

# The bucket's water child: the water surface showing over the rim.
svg("balde_agua", 60, 24, f"""  <ellipse cx="30" cy="12" rx="26" ry="8" fill="#4fb3e8" {ink('stroke-width="4"')}/>
  <ellipse cx="22" cy="10" rx="8" ry="3" fill="#bfe8fb"/>
""")

# Lever handle: a long wooden bar with an iron ring.
svg("alavanca", 40, 110, f"""  <rect x="13" y="20" width="14" height="86" rx="6" fill="#a86b34" {ink()}/>
  <line x1="20" y1="30" x2="20" y2="96" stroke="#8a5427" stroke-width="3"/>
  <circle cx="20" cy="14" r="10" fill="none" stroke="#6d7480" stroke-width="7"/>
""")

# Apple.
svg("maca", 70, 70, f"""  <path d="M35 22 Q12 8 8 36 Q8 64 35 64 Q62 64 62 36 Q58 8 35 22 Z" fill="#7cc242" {ink()}/>
  <path d="M35 22 L38 6" fill="none" {ink()}/>
  <path d="M38 10 Q50 2 56 10 Q46 16 38 10 Z" fill="#4f9a2e" {ink('stroke-width="3"')}/>
  <ellipse cx="22" cy="34" rx="5" ry="8" fill="#c5ec9c"/>
""")

# Torch: a wrapped wooden stick; the flame is a child of its own.
svg("tocha", 40, 110, f"""  <rect x="14" y="34" width="12" height="72" rx="5" fill="#a86b34" {ink()}/>
  <path d="M8 18 L32 18 L28 40 L12 40 Z" fill="#6b4a32" {ink()}/>
  <line x1="10" y1="28" x2="30" y2="28" stroke="#4a3222" stroke-width="3"/>
""")

# The torch's flame child, and the flame overlay of a burning item's dragged picture.
FLAME = f"""  <path d="M30 70 Q4 56 14 30 Q18 40 24 38 Q20 18 34 4 Q36 22 46 26 Q50 16 48 10 Q64 34 54 56 Q48 68 30 70 Z" fill="#ff8a1e" {ink('stroke-width="4"')}/>
  <path d="M31 64 Q18 54 26 40 Q30 48 34 44 Q34 32 40 26 Q48 44 42 56 Q38 64 31 64 Z" fill="#ffd54a"/>
"""
svg("tocha_fogo", 64, 74, FLAME)
svg("overlay_fogo", 64, 74, FLAME)

# The water overlay of a filled item's dragged picture.
svg("overlay_agua", 70, 36, f"""  <ellipse cx="35" cy="18" rx="30" ry="11" fill="#4fb3e8" {ink('stroke-width="4"')}/>
  <ellipse cx="25" cy="15" rx="9" ry="4" fill="#bfe8fb"/>
  <path d="M56 8 Q60 0 64 8 Q64 13 60 13 Q56 13 56 8 Z" fill="#4fb3e8" {ink('stroke-width="3"')}/>
""")

# Flour sack: a tied linen sack with a wheat mark.
svg("saco_farinha", 90, 100, f"""  <path d="M24 26 Q8 60 16 90 Q45 100 74 90 Q82 60 66 26 Z" fill="#efe3c8" {ink()}/>
  <path d="M30 26 L36 10 L45 20 L54 10 L60 26 Z" fill="#e2d2ae" {ink()}/>
  <rect x="28" y="22" width="34" height="8" rx="3" fill="#b5773d" {ink('stroke-width="4"')}/>
  <path d="M45 46 L45 80 M45 54 L36 48 M45 54 L54 48 M45 64 L36 58 M45 64 L54 58" fill="none" stroke="#c9a15b" stroke-width="4" stroke-linecap="round"/>
""")

# A boulder in the meadow (obstacle layer 10).
svg("pedra", 130, 90, f"""  <path d="M10 80 Q4 50 26 30 Q44 8 74 14 Q110 18 122 52 Q128 78 112 84 Z" fill="#9aa0a8" {ink()}/>
  <path d="M30 40 Q44 24 64 24" fill="none" stroke="#c7ccd2" stroke-width="6" stroke-linecap="round"/>
  <path d="M76 56 Q90 50 100 60" fill="none" stroke="#7b818a" stroke-width="4" stroke-linecap="round"/>
""")

# A short fence in the barn yard (obstacle layer 11).
svg("cerca", 180, 80, f"""  <rect x="6" y="30" width="168" height="12" rx="4" fill="#b5773d" {ink()}/>
  <rect x="6" y="54" width="168" height="12" rx="4" fill="#b5773d" {ink()}/>
  <rect x="14" y="10" width="18" height="66" rx="5" fill="#c48a4a" {ink()}/>
  <rect x="82" y="10" width="18" height="66" rx="5" fill="#c48a4a" {ink()}/>
  <rect x="150" y="10" width="18" height="66" rx="5" fill="#c48a4a" {ink()}/>
""")

# A sleeping goat in the barn (NPC layer 14): nothing may be dropped on it.
svg("cabra", 120, 90, f"""  <ellipse cx="58" cy="58" rx="42" ry="24" fill="#f4f1ea" {ink()}/>
  <rect x="26" y="72" width="10" height="16" rx="4" fill="#d8d2c4" {ink('stroke-width="4"')}/>
  <rect x="76" y="72" width="10" height="16" rx="4" fill="#d8d2c4" {ink('stroke-width="4"')}/>
  <ellipse cx="98" cy="38" rx="16" ry="14" fill="#f4f1ea" {ink()}/>
  <path d="M90 26 Q86 10 96 8 M104 26 Q108 10 116 12" fill="none" stroke="#8e7a5c" stroke-width="5" stroke-linecap="round"/>
  <path d="M92 40 Q96 43 100 40" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>
  <path d="M100 52 Q102 62 96 64" fill="none" stroke="#d8d2c4" stroke-width="5" stroke-linecap="round"/>
""")

# Balloon pictures: "this can't be taken (yet)" and "only Orvik can do this".
svg("balao_nao_pega", 100, 100, f"""  <path d="M50 78 Q28 78 28 56 L28 40 Q28 30 36 30 Q40 30 42 36 L42 22 Q42 14 50 14 Q58 14 58 22 L58 36 Q60 30 66 30 Q72 30 72 40 L72 56 Q72 78 50 78 Z" fill="#f6c9a0" {ink()}/>
  <path d="M18 18 L82 82 M82 18 L18 82" stroke="#e0453a" stroke-width="10" stroke-linecap="round"/>
""")
svg("balao_so_orvik", 100, 100, f"""  <circle cx="50" cy="54" r="30" fill="#f6c9a0" {ink()}/>
  <path d="M22 46 Q26 18 50 18 Q76 18 78 46 Q64 34 50 38 Q36 30 22 46 Z" fill="#8a4b22" {ink()}/>
  <circle cx="40" cy="56" r="4" fill="{INK}"/>
  <circle cx="60" cy="56" r="4" fill="{INK}"/>
  <path d="M40 70 Q50 76 60 70" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>
  <path d="M76 82 L92 92" stroke="#4caf50" stroke-width="8" stroke-linecap="round"/>
""")

# A round glow dot for the activation sparkle and the dust of the dragged picture's shadow.
svg("brilho", 32, 32, """  <circle cx="16" cy="16" r="14" fill="#fff2a6"/>
  <circle cx="16" cy="16" r="7" fill="#ffffff"/>
""")
svg("poeira", 32, 32, """  <circle cx="16" cy="16" r="14" fill="#d8c9a8" fill-opacity="0.8"/>
""")
