#!/usr/bin/python3
"""Runs the built gralith-cli as a user would, with no display: its help, version and usage
errors with their exit codes, then list, extract, replace and check over a real map file, with
the pictures it writes read back by Pillow and compared texel by texel with the map's bytes.

Usage: run_gralith_cli.py GRALITH-CLI MAP.bsp GAME-PALETTE.bmp
"""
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


def run(program, *arguments):
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return subprocess.run([program, *arguments], capture_output=True, text=True, env=environment, timeout=60)


def textures_of(path):
    """(name, width, height, sub-mip 1 bytes) of every texture of a version-23 map."""
    data = open(path, "rb").read()
    offset, _ = struct.unpack_from("<ii", data, 4 + 8 * 2)
    count = struct.unpack_from("<i", data, offset)[0]
    found = []
    for slot in range(count):
        start = offset + struct.unpack_from("<i", data, offset + 4 + 4 * slot)[0]
        name = data[start:start + 16].split(b"\0")[0].decode("latin-1")
        width, height, first = struct.unpack_from("<iii", data, start + 16)
        found.append((name, width, height, data[start + first:start + first + width * height]))
    return found


def file_name(name):
    return name.replace("*", "#")


def usage(program):
    result = run(program, "--help")
    check(result.returncode == 0, "--help exits 0")
    for command in ("list", "extract", "replace", "check"):
        check(command in result.stdout, "--help names " + command)
    result = run(program, "extract", "--help")
    check(result.returncode == 0 and "--all-mips" in result.stdout, "extract --help shows its options")
    result = run(program, "--version")
    check(result.returncode == 0 and result.stdout.strip() == "gralith-cli 1.01", "--version")
    result = run(program, "list", "x.bsp", "--bogus")
    check(result.returncode == 2, "an unknown option exits 2")
    check("--bogus" in result.stderr and "Usage: list" in result.stderr, "and says what was expected")
    result = run(program, "frobnicate")
    check(result.returncode == 2 and "frobnicate" in result.stderr, "an unknown command exits 2")
    result = run(program, "extract", "x.bsp", "--format", "gif")
    check(result.returncode == 2 and "gif" in result.stderr, "an unknown format exits 2")
    result = run(program, "check", "/nonexistent/map.bsp")
    check(result.returncode == 2 and "File not found" in result.stderr, "a missing map exits 2")


def pictures(program, map_path, palette_path, work):
    textures = textures_of(map_path)
    result = run(program, "list", map_path)
    check(result.returncode == 0, "list exits 0")
    check(len(result.stdout.splitlines()) == len(textures) + 1, "list gives a line per texture and a heading")
    quiet = run(program, "--quiet", "list", map_path)
    check(quiet.stderr == "" and quiet.stdout == result.stdout, "--quiet keeps messages back, not results")
    palette = Image.open(palette_path).getpalette()[:768]
    for kind in ("png", "tga"):
        out = os.path.join(work, kind)
        result = run(program, "extract", map_path, "-o", out, "--format", kind, "--all-mips", "--jobs", "3")
        check(result.returncode == 0, "extract --format %s exits 0: %s" % (kind, result.stderr))
        check(len(os.listdir(out)) == 4 * len(textures), "extract writes four sub-mips per texture")
        for name, width, height, texels in textures:
            picture = Image.open(os.path.join(out, file_name(name) + "." + kind))
            check(picture.mode == "P" and picture.size == (width, height), "%s.%s is indexed" % (name, kind))
            check(picture.getpalette()[:768] == palette, "%s.%s holds the game palette" % (name, kind))
            check(bytes(picture.getdata()) == texels, "%s.%s holds the texture's indices" % (name, kind))


def round_trip(program, map_path, work):
    copy = os.path.join(work, "copy.bsp")
    shutil.copy(map_path, copy)
    before = open(copy, "rb").read()
    result = run(program, "replace", copy, "--from", os.path.join(work, "png"), "--dry-run")
    check(result.returncode == 0 and result.stdout == "" and " 0 would be replaced, " in result.stderr,
          "a dry run from the folder as extract wrote it would replace nothing: " + result.stderr)
    name, width, height, _ = textures_of(copy)[0]
    Image.new("RGB", (width, height), (200, 30, 30)).save(os.path.join(work, "png", file_name(name) + ".png"))
    result = run(program, "replace", copy, "--from", os.path.join(work, "png"), "--dry-run")
    check(result.returncode == 0 and result.stdout.startswith("would replace slot 0 ")
          and len(result.stdout.splitlines()) == 1, "a dry run reports what it would replace: " + result.stdout)
    check(open(copy, "rb").read() == before, "a dry run changes nothing")
    result = run(program, "replace", copy, "--from", os.path.join(work, "tga"), "-o", os.path.join(work, "new.bsp"))
    check(result.returncode == 0, "replace exits 0: " + result.stderr)
    check(open(os.path.join(work, "new.bsp"), "rb").read() == before, "extract then replace gives the same bytes")
    wad = os.path.join(work, "all.wad")
    check(run(program, "extract", copy, "--wad", wad).returncode == 0, "extract --wad exits 0")
    check(open(wad, "rb").read(4) == b"WAD2", "the WAD is a WAD2 file")
    result = run(program, "check", copy, "--json")
    check(result.returncode == 0 and '"errors": 0' in result.stdout, "check finds nothing in the map")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    program, map_path, palette_path = sys.argv[1:]
    usage(program)
    with tempfile.TemporaryDirectory() as work:
        pictures(program, map_path, palette_path, work)
        round_trip(program, map_path, work)
    print("%d passed, %d failed" % (0 if FAILURES else 1, 1 if FAILURES else 0))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
