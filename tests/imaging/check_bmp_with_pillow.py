#!/usr/bin/python3
"""Check that Pillow reads a BMP file the program exports as the picture it wrote.

Usage: check_bmp_with_pillow.py WRITE_TEST_BMP PALETTE.bmp

Runs WRITE_TEST_BMP into a scratch folder, then opens its file with Pillow: an
8-bit paletted picture of 38 x 22 whose palette is the game palette (the colour
table of PALETTE.bmp) and whose pixel at (x, y) is index (7x + 13y) mod 256.
Exit 0 when all of that holds, 1 otherwise.
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image

WIDTH = 38
HEIGHT = 22


def read_palette(path):
    """The 256 colours of an 8-bit BMP's colour table (B, G, R, 0 each), as R, G, B in a row."""
    with open(path, "rb") as f:
        data = f.read()
    table = data[54:54 + 256 * 4]
    if len(table) != 256 * 4:
        raise ValueError(f"{path}: colour table is short")
    return [table[i + c] for i in range(0, len(table), 4) for c in (2, 1, 0)]


def problems(picture, palette):
    if picture.format != "BMP" or picture.mode != "P":
        return [f"format {picture.format}, mode {picture.mode}: not a paletted BMP"]
    if picture.size != (WIDTH, HEIGHT):
        return [f"size {picture.size}, not {(WIDTH, HEIGHT)}"]
    found = []
    if picture.getpalette()[:768] != palette:
        found.append("the palette is not the game palette")
    for y in range(HEIGHT):
        for x in range(WIDTH):
            index = picture.getpixel((x, y))
            if index != (7 * x + 13 * y) % 256:
                found.append(f"pixel ({x}, {y}) is index {index}")
    return found


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    writer, palette_file = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "exported.bmp")
        subprocess.run([writer, path], check=True)
        with Image.open(path) as picture:
            found = problems(picture, read_palette(palette_file))
    for problem in found[:20]:
        print(problem, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
