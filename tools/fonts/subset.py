#!/usr/bin/python3
"""Cuts the fallback fonts in content/fonts/ down to the characters content/strings.csv uses.

The main font (DejaVu Sans) draws the Latin and Cyrillic languages; these fonts draw the scripts
it lacks. Re-run after changing texts in those languages:

    apt-get install python3-fonttools fonts-wqy-microhei fonts-tlwg-loma-ttf
    /usr/bin/python3 tools/fonts/subset.py   (Debian's Python, which has python3-fonttools)

then run the language check (test_game_ui_texts) and commit the .ttf files.
"""
import csv
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parents[2]
STRINGS = ROOT / "content" / "strings.csv"
OUT = ROOT / "content" / "fonts"

# Output file, source font (Debian package), the languages whose texts it draws.
FONTS = [
    ("WenQuanYiMicroHei-subset.ttf",
     "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",  # fonts-wqy-microhei
     ["ko-KR", "ja-JP", "zh-CN"]),
    ("Loma-subset.ttf",
     "/usr/share/fonts/truetype/tlwg/Loma.ttf",  # fonts-tlwg-loma-ttf
     ["th-TH"]),
]

# Kept in every subset so that digits, names and punctuation inside a text stay in its font.
ASCII = {chr(c) for c in range(0x20, 0x7F)}


def characters(languages):
    with STRINGS.open(encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    header = rows[0]
    columns = [header.index(lang) for lang in languages]
    chars = set(ASCII)
    for row in rows[1:]:
        if not row or row[0].startswith("//"):
            continue
        for c in columns:
            if c < len(row):
                chars.update(row[c])
    return {ch for ch in chars if ord(ch) >= 0x20}


def main():
    missing_any = False
    for name, source, languages in FONTS:
        chars = characters(languages)
        font = TTFont(source, fontNumber=0)  # a collection's first face
        cmap = font.getBestCmap()
        missing = sorted(ch for ch in chars if ord(ch) not in cmap and not ch.isspace())
        if missing:
            missing_any = True
            print(f"{source}: no glyph for " + " ".join(f"U+{ord(c):04X}" for c in missing),
                  file=sys.stderr)
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.hinting = False
        sub = subset.Subsetter(options)
        sub.populate(text="".join(sorted(chars)))
        sub.subset(font)
        target = OUT / name
        font.save(target)
        print(f"{target.relative_to(ROOT)}: {len(chars)} characters, "
              f"{target.stat().st_size // 1024} KiB")
    return 1 if missing_any else 0


if __name__ == "__main__":
    sys.exit(main())
