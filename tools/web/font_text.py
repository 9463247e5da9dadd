#!/usr/bin/env python3
"""Prints every character the game can show: printable ASCII (typed coupon
numbers, names, the console) and every other character of the game's sources,
where the seven languages' texts live. The web build's font is cut down to
these glyphs.

Usage: font_text.py SOURCE_DIR > TEXT_FILE
"""
import pathlib
import sys


def main():
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sorted(pathlib.Path(sys.argv[1]).rglob("*")):
        if path.suffix in (".cpp", ".h") and path.is_file():
            chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
    # Look-alikes the text layout may draw in place of a missing character.
    chars.update("\u2026\u00b7\u25a1\ufffd")
    sys.stdout.write("".join(sorted(chars)) + "\n")


if __name__ == "__main__":
    main()
