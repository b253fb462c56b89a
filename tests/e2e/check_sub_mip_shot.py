#!/usr/bin/python3
"""Check a screenshot shows a map's first texture, sub-mip 1, at zoom 2.

Usage: check_sub_mip_shot.py SHOT.png MAP.bsp PALETTE.bmp WIN_X WIN_Y [--quiet]

WIN_X, WIN_Y are the window's client origin on the screen. Exit 0 when every
texel's 2x2 block has the palette colour of its index, 1 otherwise.
"""
import struct
import sys

from PIL import Image

# Sub-mip 1's top-left corner, relative to the window's client origin.
IMAGE_X = 185
IMAGE_Y = 113
ZOOM = 2
TEXTURE_LUMP = 2


def read_palette(path):
    """The 256 colours of an 8-bit BMP's colour table (B, G, R, 0 each)."""
    with open(path, "rb") as f:
        data = f.read()
    table = data[54:54 + 256 * 4]
    if len(table) != 256 * 4:
        raise ValueError(f"{path}: colour table is short")
    return [(table[i + 2], table[i + 1], table[i]) for i in range(0, len(table), 4)]


def read_first_texture(path):
    """(name, width, height, indices) of the texture lump's first miptex."""
    with open(path, "rb") as f:
        data = f.read()
    version, = struct.unpack_from("<i", data, 0)
    if version != 23:
        raise ValueError(f"{path}: version {version}, not 23")
    lump_offset, lump_length = struct.unpack_from("<ii", data, 4 + TEXTURE_LUMP * 8)
    count, = struct.unpack_from("<i", data, lump_offset)
    if count < 1:
        raise ValueError(f"{path}: no textures")
    first, = struct.unpack_from("<i", data, lump_offset + 4)
    mip = lump_offset + first
    raw_name = data[mip:mip + 16]
    name = raw_name.split(b"\0", 1)[0].decode("latin-1")
    width, height, sub1 = struct.unpack_from("<iii", data, mip + 16)
    indices = data[mip + sub1:mip + sub1 + width * height]
    if len(indices) != width * height:
        raise ValueError(f"{path}: sub-mip 1 runs past the end of the file")
    return name, width, height, indices


def wrong_pixels(shot, origin, width, height, indices, palette):
    """Every screen pixel of the zoomed image whose colour is not its texel's."""
    ox, oy = origin
    wrong = []
    for ty in range(height):
        for tx in range(width):
            want = palette[indices[ty * width + tx]]
            for dy in range(ZOOM):
                for dx in range(ZOOM):
                    x = ox + tx * ZOOM + dx
                    y = oy + ty * ZOOM + dy
                    got = shot.getpixel((x, y))[:3]
                    if got != want:
                        wrong.append((x, y, tx, ty, want, got))
    return wrong


def edge_is_outside(shot, origin, width, height, indices, palette):
    """Whether the column right of the image and the row below it are one plain
    colour that is not simply the image's own edge carried on (a drawing larger
    than the texture would show texels there)."""
    ox, oy = origin
    right_x = ox + width * ZOOM
    below_y = oy + height * ZOOM
    right = [shot.getpixel((right_x, oy + y))[:3] for y in range(height * ZOOM + 1)]
    below = [shot.getpixel((ox + x, below_y))[:3] for x in range(width * ZOOM + 1)]
    outside = set(right) | set(below)
    last_col = {palette[indices[ty * width + width - 1]] for ty in range(height)}
    last_row = {palette[indices[(height - 1) * width + tx]] for tx in range(width)}
    plain = len(outside) == 1
    carried_on = outside == last_col or outside == last_row
    return plain and not carried_on, sorted(outside)[:4]


def main(argv):
    quiet = "--quiet" in argv
    args = [a for a in argv[1:] if a != "--quiet"]
    if len(args) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    shot_path, map_path, palette_path = args[:3]
    origin = (int(args[3]) + IMAGE_X, int(args[4]) + IMAGE_Y)

    palette = read_palette(palette_path)
    name, width, height, indices = read_first_texture(map_path)
    shot = Image.open(shot_path).convert("RGB")

    wrong = wrong_pixels(shot, origin, width, height, indices, palette)
    edge_ok, outside = edge_is_outside(shot, origin, width, height, indices, palette)
    total = width * height * ZOOM * ZOOM
    if wrong or not edge_ok:
        if not quiet:
            print(f"texture '{name}' {width}x{height}: {len(wrong)} of {total} pixels wrong")
            for x, y, tx, ty, want, got in wrong[:8]:
                print(f"  screen {x},{y} (texel {tx},{ty}): want {want}, got {got}")
            if not edge_ok:
                print(f"  right of / below the image is not plain background: {outside}")
        return 1
    if not quiet:
        print(f"texture '{name}' {width}x{height}: all {total} pixels match; "
              f"outside it: {outside[0]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
