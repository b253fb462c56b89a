#!/usr/bin/python3
"""Pictures, maps and screenshots for clipboard-in-x.

  picture MAP PALETTE PIC.png EXPECTED.bsp
      A PNG of sub-mip 1's size of texture 0 in palette colours that only one
      entry holds, and the map as it should be once that picture is pasted.
  menu-item SHOT X Y W H ITEM
      Prints the centre row, from the menu's top, of item ITEM (its caption) of
      the pop-up menu at X,Y size WxH; fails unless the menu shows its six lines
      of text and that one is drawn enabled.
  shows-sub-mip SHOT MAP PALETTE X Y SUBMIP
      Whether the screen at X,Y shows sub-mip SUBMIP of texture 0 at zoom 2.
  maps-equal EXPECTED SAVED
      Whether the saved map is the expected one, byte for byte.
  copied OUT.png MAP PALETTE SUBMIP
      Whether OUT.png is sub-mip SUBMIP of texture 0, unzoomed, in palette colours.
"""
import os
import struct
import sys
from collections import Counter

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_sub_mip_shot import TEXTURE_LUMP, ZOOM, read_palette, wrong_pixels  # noqa: E402

# The pop-up menu's lines of text, top to bottom; a separator follows Load, another About, and the
# options come after it, then Preview and Texture sheet; a third separator and Rename, a fourth and
# the palettes.
MENU_ITEMS = ["Save", "Load", "Copy", "Paste", "Sample", "About",
              "Highlight full-brights", "Full-bright colours in imports", "Remake smaller sub-mips after import",
              "Preview", "Texture sheet", "Rename...", "New palette from picture", "Palette...", "Game palette"]


def first_texture(data):
    """(width, height, [file offsets of sub-mips 1-4]) of the texture lump's first miptex."""
    version, = struct.unpack_from("<i", data, 0)
    if version != 23:
        raise ValueError(f"version {version}, not 23")
    lump_offset, _ = struct.unpack_from("<ii", data, 4 + TEXTURE_LUMP * 8)
    count, first = struct.unpack_from("<ii", data, lump_offset)
    if count < 1:
        raise ValueError("no textures")
    mip = lump_offset + first
    width, height, *subs = struct.unpack_from("<iiiiii", data, mip + 16)
    return width, height, [mip + s for s in subs]


def sub_mip(data, number):
    """(width, height, file offset, indices) of sub-mip NUMBER of texture 0."""
    width, height, offsets = first_texture(data)
    w, h = width >> (number - 1), height >> (number - 1)
    start = offsets[number - 1]
    indices = data[start:start + w * h]
    if len(indices) != w * h:
        raise ValueError(f"sub-mip {number} runs past the end of the file")
    return w, h, start, indices


def read(path):
    with open(path, "rb") as f:
        return f.read()


def make_picture(map_path, palette_path, pic_path, expected_path):
    palette = read_palette(palette_path)
    counts = Counter(palette)
    # Colours the palette holds twice are left out: which entry they get is another question.
    unique = [i for i, colour in enumerate(palette) if counts[colour] == 1]
    data = read(map_path)
    w, h, start, old = sub_mip(data, 1)
    # Neighbours, rows and the transposed picture all differ, so a shifted,
    # flipped or mis-strided paste cannot pass.
    indices = bytes(unique[(7 * x + 31 * y + x * y) % len(unique)] for y in range(h) for x in range(w))
    picture = Image.new("RGB", (w, h))
    picture.putdata([palette[i] for i in indices])
    picture.save(pic_path)
    same = sum(a == b for a, b in zip(old, indices))
    if same > len(indices) // 4:
        raise ValueError(f"the picture matches the old sub-mip in {same} pixels; it would prove little")
    with open(expected_path, "wb") as f:
        f.write(data[:start] + indices + data[start + len(indices):])
    return 0


def ink_bands(shot, x, y, w, h):
    """Runs of rows inside the menu's frame that hold anything but its background,
    as (first row, last row, darkest luminance) relative to the menu's top."""
    area = shot.crop((x + 3, y + 2, x + w - 3, y + h - 2)).convert("L")
    width, height = area.size
    pixels = area.load()
    background = Counter(pixels[c, r] for r in range(height) for c in range(width)).most_common(1)[0][0]
    bands = []
    for r in range(height):
        row = [pixels[c, r] for c in range(width)]
        if all(abs(p - background) < 16 for p in row):
            continue
        top = r + 2  # from the menu's top
        if bands and bands[-1][1] == top - 1:
            bands[-1] = (bands[-1][0], top, min(bands[-1][2], min(row)))
        else:
            bands.append((top, top, min(row)))
    return bands


def menu_item(shot_path, x, y, w, h, item):
    shot = Image.open(shot_path)
    bands = ink_bands(shot, x, y, w, h)
    # A separator is a line or two; a line of text is taller.
    text = [b for b in bands if b[1] - b[0] >= 4]
    if len(text) != len(MENU_ITEMS):
        print(f"menu {w}x{h} at {x},{y}: {len(text)} lines of text, not {len(MENU_ITEMS)}: {bands}",
              file=sys.stderr)
        return 1
    first, last, darkest = text[MENU_ITEMS.index(item)]
    # A disabled item is drawn in a grey much lighter than the others' text.
    if darkest > min(b[2] for b in text) + 60:
        print(f"menu item {item!r} is drawn disabled (darkest {darkest}): {text}", file=sys.stderr)
        return 1
    print((first + last) // 2)
    return 0


def shows_sub_mip(shot_path, map_path, palette_path, x, y, number):
    palette = read_palette(palette_path)
    w, h, _, indices = sub_mip(read(map_path), number)
    shot = Image.open(shot_path).convert("RGB")
    wrong = wrong_pixels(shot, (x, y), w, h, indices, palette)
    if wrong:
        sx, sy, tx, ty, want, got = wrong[0]
        print(f"sub-mip {number} on screen: {len(wrong)} of {w * h * ZOOM * ZOOM} pixels wrong, "
              f"first at {sx},{sy} (texel {tx},{ty}): want {want}, got {got}", file=sys.stderr)
        return 1
    return 0


def maps_equal(expected_path, saved_path):
    expected, saved = read(expected_path), read(saved_path)
    if expected == saved:
        return 0
    if len(expected) != len(saved):
        print(f"saved map has {len(saved)} bytes, expected {len(expected)}", file=sys.stderr)
        return 1
    w, h, start, _ = sub_mip(expected, 1)
    differ = [i for i in range(len(expected)) if expected[i] != saved[i]]
    inside = [i for i in differ if start <= i < start + w * h]
    outside = [i for i in differ if not start <= i < start + w * h]
    print(f"saved map differs in {len(inside)} bytes of sub-mip 1 (offset {start}, {w}x{h}) and "
          f"{len(outside)} bytes elsewhere", file=sys.stderr)
    if inside:
        i = inside[0] - start
        print(f"  first in sub-mip 1 at texel {i % w},{i // w}: expected index {expected[inside[0]]}, "
              f"saved {saved[inside[0]]}", file=sys.stderr)
    if outside:
        print(f"  first elsewhere at offset {outside[0]}", file=sys.stderr)
    return 1


def copied(out_path, map_path, palette_path, number):
    palette = read_palette(palette_path)
    w, h, _, indices = sub_mip(read(map_path), number)
    try:
        picture = Image.open(out_path)
        picture.load()
    except Exception as error:  # noqa: BLE001 - whatever the clipboard gave is reported
        print(f"{out_path} is not a picture: {error}", file=sys.stderr)
        return 1
    if picture.size != (w, h):
        print(f"copied picture is {picture.size[0]}x{picture.size[1]}, sub-mip {number} is {w}x{h}",
              file=sys.stderr)
        return 1
    rgba = picture.convert("RGBA")
    if any(a != 255 for a in rgba.getdata(3)):
        print("copied picture is not opaque", file=sys.stderr)
        return 1
    got = list(rgba.convert("RGB").getdata())
    wrong = [i for i in range(w * h) if got[i] != palette[indices[i]]]
    if wrong:
        i = wrong[0]
        print(f"copied picture: {len(wrong)} of {w * h} pixels wrong, first at {i % w},{i // w}: "
              f"want {palette[indices[i]]} (index {indices[i]}), got {got[i]}", file=sys.stderr)
        return 1
    return 0


def main(argv):
    command, args = (argv[1], argv[2:]) if len(argv) > 1 else ("", [])
    if command == "picture" and len(args) == 4:
        return make_picture(*args)
    if command == "menu-item" and len(args) == 6:
        return menu_item(args[0], *map(int, args[1:5]), args[5])
    if command == "shows-sub-mip" and len(args) == 6:
        return shows_sub_mip(*args[:3], *map(int, args[3:]))
    if command == "maps-equal" and len(args) == 2:
        return maps_equal(*args)
    if command == "copied" and len(args) == 4:
        return copied(*args[:3], int(args[3]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
