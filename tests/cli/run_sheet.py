#!/usr/bin/python3
"""Runs the built gralith-cli sheet as a user would, with no display, over maps built here (faces
and a slot of -1 included), and reads the pictures back with Pillow: the size of the sheet and of
its cells, each cell's picture against the texels of the sub-mip the scale rule picks, a fence's
holes over the checkerboard, outlined full-brights, the sorts, pages of a sheet too tall for one
picture, and the refusals, which write nothing.

Usage: run_sheet.py GRALITH-CLI GAME-PALETTE.bmp
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

from PIL import Image

sys.dont_write_bytecode = True  # nothing of the import is left in the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_render import check, mip_tex, read_palette, FAILURES  # noqa: E402

CELL_WIDTH = 136  # the 128-pixel picture area, at least 120 for the lines, and 4 pixels a side
MARGIN = 4
MAGENTA = (255, 0, 255)


def run(program, *arguments, folder, environment=None):
    bare = {key: value for key, value in os.environ.items()
            if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    bare.update(environment or {})
    return subprocess.run([program, *arguments], capture_output=True, text=True, env=bare, timeout=60, cwd=folder)


def version29_map(textures, left_out=(), texinfo_slots=(), face_texinfos=()):
    """A version-29 map of the miptexes, the slots of left_out set to -1, and lumps 6 and 7 with a
    texinfo for each entry of texinfo_slots and a face for each entry of face_texinfos."""
    lump = struct.pack("<i", len(textures))
    offset, blobs = 4 + 4 * len(textures), []
    for slot, blob in enumerate(textures):
        lump += struct.pack("<i", -1 if slot in left_out else offset)
        blobs.append(blob)
        offset += len(blob)
    lump += b"".join(blobs)
    entities = b'{\n"classname" "worldspawn"\n}\n\0'
    entities += b"\0" * (-len(entities) % 4)
    texinfo = b"".join(b"\0" * 32 + struct.pack("<ii", slot, 0) for slot in texinfo_slots)
    faces = b"".join(b"\0" * 10 + struct.pack("<H", info) + b"\0" * 8 for info in face_texinfos)
    header = bytearray(struct.pack("<i", 29) + b"\0" * 8 * 15)
    body = entities
    for index, data in ((0, entities), (2, lump), (6, texinfo), (7, faces)):
        start = 124 + (0 if index == 0 else len(body))
        if index != 0:
            body += data
        struct.pack_into("<ii", header, 4 + 8 * index, start, len(data))
    return bytes(header) + body


def place(level, x, y):
    return (level * 56 + (x * 3 + y * 5) % 56) % 224


def fence(level, x, y):
    return 255 if (x + y) % 2 == 0 else 40


def gone(level, x, y):
    return 180  # greener than anything a cell draws


def glow(level, x, y):
    return 240 if x == 3 and y == 3 else 10


# Each texture's name, size and texels.
TEXTURES = [("*water", 64, 64, place),  # slot 0: twice its size
            ("wide", 256, 128, place),  # slot 1: its sub-mip 2
            ("{grate", 16, 16, fence),  # slot 2: holes
            ("glow", 16, 16, glow),     # slot 3: a full-bright texel
            ("gone", 16, 16, gone),     # slot 4: left out, -1
            ("Alpha", 48, 80, place)]   # slot 5: an odd size, as it is
# Faces: slot 1 has 3, slot 3 has 2, slot 4 (the -1) 4, slot 5 1.
TEXINFO_SLOTS = [1, 3, 4, 5]
FACE_TEXINFOS = [0, 0, 0, 1, 1, 2, 2, 2, 2, 3]


def cell_origin(index, columns, cell_height):
    return (index % columns) * CELL_WIDTH, (index // columns) * cell_height


def expect_picture(sheet, origin, texture, palette, level, zoom, what):
    """The cell at origin shows sub-mip level + 1 of texture, each texel as zoom x zoom pixels,
    centred in the 128-pixel area; holes of a fence are grey."""
    name, width, height, texel = texture
    shown_w, shown_h = (width >> level) * zoom, (height >> level) * zoom
    left = origin[0] + MARGIN + (128 - shown_w) // 2
    top = origin[1] + MARGIN + (128 - shown_h) // 2
    wrong = 0
    for y in range(shown_h):
        for x in range(shown_w):
            index = texel(level, x // zoom, y // zoom)
            pixel = sheet.getpixel((left + x, top + y))
            if name.startswith("{") and index == 255:
                wrong += not (pixel[0] == pixel[1] == pixel[2] and pixel != palette[255])
            else:
                wrong += pixel != palette[index]
    check(wrong == 0, "%s: %d pixels of %d are not sub-mip %d's texels" % (what, wrong, shown_w * shown_h, level + 1))


def colours_in(sheet, origin, cell_height):
    box = (origin[0], origin[1], origin[0] + CELL_WIDTH, origin[1] + cell_height)
    return set(sheet.crop(box).getdata())


def main():
    program, palette_path = sys.argv[1], sys.argv[2]
    palette = read_palette(palette_path)
    folder = tempfile.mkdtemp()
    with open(os.path.join(folder, "built.bsp"), "wb") as out:
        out.write(version29_map([mip_tex(*texture) for texture in TEXTURES], left_out=(4,),
                                texinfo_slots=TEXINFO_SLOTS, face_texinfos=FACE_TEXINFOS))

    result = run(program, "sheet", "built.bsp", "-o", "sheet.png", folder=folder)
    check(result.returncode == 0, "sheet exits 0: %r" % result.stderr)
    check(result.stdout == "sheet.png\n", "it names the file it wrote: %r" % result.stdout)
    check(result.stderr == "gralith-cli: 6 slots on 1 page of 6 columns\n", "and says nothing else: %r" % result.stderr)
    sheet = Image.open(os.path.join(folder, "sheet.png"))
    check(sheet.mode == "RGB" and sheet.width == 6 * CELL_WIDTH,
          "six cells across, RGB: %s %s" % (sheet.mode, sheet.size))
    cell_height = sheet.height
    check(128 + 2 * MARGIN + 30 < cell_height < 128 + 2 * MARGIN + 60,
          "three lines under the picture: %d" % cell_height)
    sheet = sheet.convert("RGB")
    expect_picture(sheet, cell_origin(0, 6, cell_height), TEXTURES[0], palette, 0, 2, "a 64 x 64 liquid")
    expect_picture(sheet, cell_origin(1, 6, cell_height), TEXTURES[1], palette, 1, 1, "a 256 x 128 texture")
    expect_picture(sheet, cell_origin(2, 6, cell_height), TEXTURES[2], palette, 0, 8, "a fence")
    expect_picture(sheet, cell_origin(5, 6, cell_height), TEXTURES[5], palette, 0, 1, "a 48 x 80 texture")
    left_out = colours_in(sheet, cell_origin(4, 6, cell_height), cell_height)
    check(palette[180] not in left_out, "the -1 slot's cell shows nothing of the texture its slot no longer names")
    check(MAGENTA not in colours_in(sheet, cell_origin(3, 6, cell_height), cell_height),
          "no outlines without --fullbrights")

    result = run(program, "sheet", "built.bsp", "-o", "bright.png", "--fullbrights", "--columns", "2",
                 folder=folder)
    bright = Image.open(os.path.join(folder, "bright.png")).convert("RGB")
    check(bright.size == (2 * CELL_WIDTH, 3 * cell_height), "--columns 2: three rows of two: %s" % (bright.size,))
    check(MAGENTA in colours_in(bright, cell_origin(3, 2, cell_height), cell_height),
          "--fullbrights outlines the full-bright texel")
    check(MAGENTA not in colours_in(bright, cell_origin(2, 2, cell_height), cell_height),
          "a fence's holes, index 255, are not outlined")

    # By name without case ("*" before letters, "{" after them, -1 last); the largest first; the most
    # used first.
    for order, firsts in (("name", [(0, 0, 2), (5, 0, 1)]), ("size", [(1, 1, 1), (0, 0, 2)]),
                          ("faces", [(None,), (1, 1, 1)])):
        result = run(program, "sheet", "built.bsp", "-o", order + ".png", "--sort", order, folder=folder)
        ordered = Image.open(os.path.join(folder, order + ".png")).convert("RGB")
        for place_in_sheet, (slot, *scale) in enumerate(firsts):
            origin = cell_origin(place_in_sheet, 6, cell_height)
            if slot is None:
                check(colours_in(ordered, origin, cell_height) == left_out, "--sort faces: the -1 slot's 4 faces first")
            else:
                expect_picture(ordered, origin, TEXTURES[slot], palette, scale[0], scale[1],
                               "--sort %s: %s in place %d" % (order, TEXTURES[slot][0], place_in_sheet))

    # A sheet taller than 16384 pixels: 16 cells of 1024 pixels in one column, 15 to a page.
    many = [mip_tex("t%d" % index, 16, 16, place) for index in range(16)]
    with open(os.path.join(folder, "many.bsp"), "wb") as out:
        out.write(version29_map(many))
    result = run(program, "sheet", "many.bsp", "-o", "pages.png", "--cell", "1024", "--columns", "1", folder=folder,
                 environment={"QT_QPA_PLATFORM": "xcb", "DISPLAY": ":97"})  # neither is used
    check(result.returncode == 0 and result.stdout == "pages-1.png\npages-2.png\n",
          "two numbered pages, whatever platform the environment names: %r %r" % (result.stdout, result.stderr))
    if result.returncode == 0:
        first, second = (Image.open(os.path.join(folder, "pages-%d.png" % n)) for n in (1, 2))
        check(first.height <= 16384 and first.height == 15 * second.height and first.width == second.width == 1032,
              "each page within 16384 pixels: %s %s" % (first.size, second.size))
        check(not os.path.exists(os.path.join(folder, "pages.png")), "and no unnumbered file")

    for arguments, code, says in ((["built.bsp", "-o", "x.png", "--columns", "200"], 2, "at most 120 columns"),
                                  (["built.bsp", "-o", "x.png", "--cell", "8"], 2, "--cell"),
                                  (["built.bsp", "-o", "x.png", "--sort", "colour"], 2, "--sort"),
                                  (["built.bsp"], 2, "--output is required"),
                                  (["missing.bsp", "-o", "x.png"], 2, "missing.bsp")):
        result = run(program, "sheet", *arguments, folder=folder)
        check(result.returncode == code and says in result.stderr,
              "%s exits %d saying %s: %d %r" % (arguments, code, says, result.returncode, result.stderr))
    check(not os.path.exists(os.path.join(folder, "x.png")), "a refused sheet writes nothing")

    shutil.rmtree(folder)
    print("%d passed, %d failed" % (0 if FAILURES else 1, 1 if FAILURES else 0))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
