#!/usr/bin/python3
"""Runs the built gralith-cli render as a user would, over a map built here of a liquid, a sky, a
fence and an animation whose frames differ in size, and reads what it writes back: the PNG files
with Pillow, the GIF files with a reader of this script's own (every block, every frame's indices,
delay, disposal and transparency), each compared with the game's rules worked out here.

Usage: run_render.py GRALITH-CLI GAME-PALETTE.bmp
"""
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile

from PIL import Image

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAILED:", what)


def run(program, *arguments, folder):
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return subprocess.run([program, *arguments], capture_output=True, text=True, env=environment, timeout=60,
                          cwd=folder)


def mip_tex(name, width, height, texel):
    """A miptex whose sub-mip k holds texel(k, x, y)."""
    header = name.encode("latin-1").ljust(16, b"\0")
    body = b""
    offsets = []
    for level in range(4):
        offsets.append(40 + len(body))
        body += bytes(texel(level, x, y) for y in range(height >> level) for x in range(width >> level))
    return header + struct.pack("<ii4i", width, height, *offsets) + body


def version29_map(textures):
    lump = struct.pack("<i", len(textures))
    table_end = 4 + 4 * len(textures)
    blobs, offset = [], table_end
    for blob in textures:
        lump += struct.pack("<i", offset)
        blobs.append(blob)
        offset += len(blob)
    lump += b"".join(blobs)
    entities = b'{\n"classname" "worldspawn"\n}\n\0'
    entities += b"\0" * (-len(entities) % 4)
    header = bytearray(struct.pack("<i", 29) + b"\0" * 8 * 15)
    struct.pack_into("<ii", header, 4, 124, len(entities))
    struct.pack_into("<ii", header, 4 + 8 * 2, 124 + len(entities), len(lump))
    return bytes(header) + entities + lump


def liquid_texel(level, x, y):
    return (x * 3 + y * 5 + level) % 224


def sky_texel(level, x, y):
    return (0 if (x + y) % 4 == 0 else 100 + x) if x < 16 else 30 + y


def fence_texel(level, x, y):
    return 255 if (x + y) % 2 == 0 else 40


TEXTURES = [mip_tex("*water", 64, 64, liquid_texel),
            mip_tex("sky1", 32, 16, sky_texel),
            mip_tex("{grate", 16, 16, fence_texel),
            mip_tex("+0door", 16, 16, lambda level, x, y: 20),
            mip_tex("+1door", 32, 16, lambda level, x, y: 21),
            mip_tex("+0slime", 16, 16, lambda level, x, y: 1),
            mip_tex("+2slime", 16, 16, lambda level, x, y: 2)]


def turbulence(index):
    return int(524288 + math.sin(index * 2 * 3.14159 / 128) * 524288)


def warped(time):
    phase = math.floor(20 * time + 1e-9) % 128
    frame = []
    for y in range(64):
        for x in range(64):
            s = ((x << 16) + turbulence(phase + y % 128)) >> 16
            t = ((y << 16) + turbulence(phase + x % 128)) >> 16
            frame.append(liquid_texel(0, s % 64, t % 64))
    return frame


def read_palette(path):
    image = Image.open(path)
    colours = image.getpalette()[:768]
    return [tuple(colours[i:i + 3]) for i in range(0, 768, 3)]


def lzw_decode(data, minimum):
    """The indices of one GIF image's LZW data."""
    clear, end = 1 << minimum, (1 << minimum) + 1
    bits = int.from_bytes(data, "little")
    position, size = 0, minimum + 1
    table = [[i] for i in range(clear)] + [[], []]
    output, previous = [], None
    while position + size <= len(data) * 8:
        code = (bits >> position) & ((1 << size) - 1)
        position += size
        if code == clear:
            table = [[i] for i in range(clear)] + [[], []]
            size, previous = minimum + 1, None
            continue
        if code == end:
            break
        if previous is None:
            entry = table[code]
        elif code < len(table):
            entry = table[code]
            table.append(previous + entry[:1])
        else:
            entry = previous + previous[:1]
            table.append(entry)
        output.extend(entry)
        previous = entry
        if len(table) == (1 << size) and size < 12:
            size += 1
    return output


def read_gif(path):
    """Screen size, global palette, loop count and frames (left, top, width, height, delay, disposal,
    transparent index or None, indices) of a GIF file."""
    data = open(path, "rb").read()
    assert data[:6] == b"GIF89a", data[:6]
    width, height, flags = struct.unpack_from("<HHB", data, 6)
    position = 13
    palette = []
    if flags & 0x80:
        count = 2 << (flags & 7)
        palette = [tuple(data[position + 3 * i:position + 3 * i + 3]) for i in range(count)]
        position += 3 * count
    loop, frames, control = None, [], (0, 0, None)

    def sub_blocks(at):
        chunks = []
        while data[at]:
            chunks.append(data[at + 1:at + 1 + data[at]])
            at += 1 + data[at]
        return chunks, at + 1

    while data[position] != 0x3B:
        if data[position] == 0x21:
            label = data[position + 1]
            chunks, position = sub_blocks(position + 2)
            if label == 0xFF and chunks[0] == b"NETSCAPE2.0":
                loop = struct.unpack_from("<H", chunks[1], 1)[0]
            elif label == 0xF9:
                packed, delay, index = struct.unpack_from("<BHB", chunks[0])
                control = (delay, (packed >> 2) & 7, index if packed & 1 else None)
        elif data[position] == 0x2C:
            left, top, w, h, packed = struct.unpack_from("<HHHHB", data, position + 1)
            assert not packed & 0x80, "a frame with a local colour table"
            minimum = data[position + 10]
            chunks, position = sub_blocks(position + 11)
            indices = lzw_decode(b"".join(chunks), minimum)
            frames.append((left, top, w, h, *control, indices[:w * h]))
            control = (0, 0, None)
        else:
            raise ValueError("unknown block %02x at %d" % (data[position], position))
    return width, height, palette, loop, frames


def main():
    program, palette_path = sys.argv[1], sys.argv[2]
    palette = read_palette(palette_path)
    folder = tempfile.mkdtemp()
    map_path = os.path.join(folder, "kinds.bsp")
    with open(map_path, "wb") as out:
        out.write(version29_map(TEXTURES))

    result = run(program, "--help", folder=folder)
    check("render" in result.stdout, "--help names render")

    result = run(program, "render", map_path, "*water", "--time", "0.3", "-o", "water.png", folder=folder)
    check(result.returncode == 0, "render of a liquid exits 0: " + result.stderr)
    water = Image.open(os.path.join(folder, "water.png"))
    check(water.mode == "P" and water.size == (64, 64), "the liquid's PNG is 64 x 64, indexed")
    check([tuple(water.getpalette()[i:i + 3]) for i in range(0, 768, 3)] == palette, "in the game palette")
    check(list(water.getdata()) == warped(0.3), "the liquid's PNG holds the warp at 0.3 s, texel for texel")
    check("transparency" not in water.info, "a liquid's PNG has no transparency")

    result = run(program, "render", map_path, "{grate", folder=folder)
    check(result.returncode == 0 and result.stdout.strip() == "{grate.png", "a fence's PNG takes its name")
    grate = Image.open(os.path.join(folder, "{grate.png"))
    rgba = grate.convert("RGBA")
    check(rgba.getpixel((0, 0))[3] == 0 and rgba.getpixel((1, 0))[3] == 255,
          "index 255 of a fence is transparent, its other texels are not")

    result = run(program, "render", map_path, "+0door", "--gif", "door.gif", folder=folder)
    check(result.returncode == 0, "an animation's GIF: " + result.stderr)
    width, height, gif_palette, loop, frames = read_gif(os.path.join(folder, "door.gif"))
    check((width, height) == (32, 16), "the screen is as large as the largest frame")
    check(gif_palette == palette, "the GIF's global colour table is the game palette")
    check(loop == 0, "the GIF loops forever")
    check([(f[0], f[1], f[2], f[3], f[4], f[5]) for f in frames] == [(0, 0, 16, 16, 20, 2), (0, 0, 32, 16, 20, 2)],
          "two frames at the top left, 0.2 s each, each cleared before the next: %s" % [f[:6] for f in frames])
    check(frames[0][6] is not None and frames[0][6] not in frames[0][7] and frames[1][6] is None,
          "what the smaller frame leaves uncovered is transparent through an index it does not use")
    check(frames[0][7] == [20] * 256 and frames[1][7] == [21] * 512, "each frame holds its texture's indices")
    pillow = Image.open(os.path.join(folder, "door.gif"))
    check(pillow.n_frames == 2 and pillow.info.get("loop") == 0, "Pillow reads two frames that loop")

    result = run(program, "render", map_path, "*water", "--gif", "water.gif", folder=folder)
    check(result.returncode == 0, "a liquid's GIF")
    _, _, _, _, frames = read_gif(os.path.join(folder, "water.gif"))
    check(len(frames) == 128 and all(f[4] == 5 for f in frames), "128 frames of 0.05 s over the 6.4 s cycle")
    check(all(frames[step][7] == warped(step / 20) for step in (0, 1, 37, 127)), "each the warp at its time")

    result = run(program, "render", map_path, "{grate", "--gif", "grate.gif", folder=folder)
    _, _, _, _, frames = read_gif(os.path.join(folder, "grate.gif"))
    check(len(frames) == 1 and frames[0][6] == 255, "a fence's GIF is one still frame, 255 transparent")

    for arguments, says in [(["--tile", "0"], "--tile"), (["--tile", "9"], "--tile"), (["--light", "64"], "--light"),
                            (["--time", "-1"], "--time"), (["--distance", "0"], "--distance"),
                            (["--gif", "x.gif", "-o", "x.png"], "excludes")]:
        result = run(program, "render", map_path, "*water", *arguments, folder=folder)
        check(result.returncode == 2 and says in result.stderr, "%s exits 2 saying %s" % (arguments, says))
    for texture, says in [("nothing", 'no texture named "nothing"'), ("+2slime", "Missing frame 1 of +0slime")]:
        result = run(program, "render", map_path, texture, "-o", "x.png", folder=folder)
        check(result.returncode == 2 and says in result.stderr, "%s exits 2 saying %s" % (texture, says))
    check(not any(os.path.exists(os.path.join(folder, name)) for name in ("x.png", "x.gif", "#water.png")),
          "a refused render writes nothing")

    shutil.rmtree(folder)
    print("%d passed, %d failed" % (0 if FAILURES else 1, 1 if FAILURES else 0))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
