#!/usr/bin/python3
"""Cuts the colour-emoji font down to the characters the game's content and code use, so the
browser downloads about a tenth of it. Usage: subset-emoji.py SOURCE_ROOT FONT OUT."""
import os
import sys

from fontTools import subset


def used_characters(root):
    chars = set()
    for top in ("content", "src"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".json", ".cpp", ".h")):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(c for c in f.read() if ord(c) > 0x7F)
    # Joiners, variation selectors, skin tones and keycaps make up the emoji sequences.
    chars.update(map(chr, (0x200D, 0xFE0F, 0x20E3, *range(0x1F3FB, 0x1F400))))
    return chars


def main():
    root, font, out = sys.argv[1:4]
    opts = subset.Options()
    opts.layout_features = ["*"]
    opts.notdef_outline = True
    f = subset.load_font(font, opts)
    s = subset.Subsetter(opts)
    s.populate(text="".join(sorted(used_characters(root))))
    s.subset(f)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subset.save_font(f, out + ".tmp", opts)
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
