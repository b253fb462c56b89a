#!/usr/bin/python3
"""Runs the built gralith-cli as a user would, with no display: its help, version and usage
errors with their exit codes, then list, extract, replace and check over a real map file, with
the pictures it writes read back by Pillow and compared texel by texel with the map's bytes, and
rename, with every byte of the map but the name's compared.

Usage: run_gralith_cli.py GRALITH-CLI MAP.bsp GAME-PALETTE.bmp
"""
import os
import resource
import shutil
import signal
import stat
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


def run(program, *arguments, cwd=None, before=None, lead=()):
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return subprocess.run([*lead, program, *arguments], capture_output=True, text=True, env=environment,
                          timeout=60, cwd=cwd, preexec_fn=before)


# Run as the user nobody, for what a user who is not root meets; empty when this runs as an ordinary
# user already.
AS_NOBODY = ("setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups") if os.geteuid() == 0 else ()


def disk_of(size):
    """For a child process: files it writes stop at size bytes, as on a full disk."""
    def limit():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
    return limit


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
    for command in ("list", "extract", "replace", "check", "rename"):
        check(command in result.stdout, "--help names " + command)
    result = run(program, "extract", "--help")
    check(result.returncode == 0 and "--all-mips" in result.stdout, "extract --help shows its options")
    result = run(program, "--version")
    check(result.returncode == 0 and result.stdout.strip() == "gralith-cli 1.01", "--version")
    # A usage error: one line of what is wrong, and where to read more; that help's usage line names
    # the program as the user calls it, also for the commands the picture program runs.
    for arguments, error, command in (
            (["list", "x.bsp", "--bogus"], "The following argument was not expected: --bogus", "list [OPTIONS] MAP"),
            (["frobnicate"], 'unknown command "frobnicate" (the commands are list, extract, replace, check, rename, render and sheet)',
             "[OPTIONS] SUBCOMMAND"),
            (["extract", "x.bsp", "--format", "gif"], "--format: gif not in {png,bmp,tga,mip}",
             "extract [OPTIONS] MAP"),
            (["--jobs", "abc", "check", "x.bsp"], '--jobs: "abc" is not a number', "check [OPTIONS] MAP..."),
            (["list", "x.bsp", "-j", "0"], "--jobs: 0 is not between 1 and 1024", "list [OPTIONS] MAP"),
            (["replace", "x.bsp"], "--from is required", "replace [OPTIONS] MAP"),
    ):
        result = run(program, *arguments)
        see = "gralith-cli" + ("" if command.startswith("[") else " " + command.split()[0])
        expected = "gralith-cli: %s\nsee %s --help\n" % (error, see)
        check(result.returncode == 2 and result.stderr == expected,
              "usage error %s: %r" % (" ".join(arguments), result.stderr))
        helped = run(program, *see.split()[1:], "--help")
        check(helped.returncode == 0 and ("Usage: gralith-cli %s" % command) in helped.stdout,
              "the help's usage line of %s: %r" % (see, helped.stdout[:80]))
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


def messages(program, map_path, work):
    """Each error names its path and says what is wrong in words."""
    name = textures_of(map_path)[0][0]
    picture = file_name(name) + ".png"
    place = os.path.join(work, "messages")
    os.makedirs(os.path.join(place, "link"))
    os.symlink("/etc/passwd", os.path.join(place, "link", picture))
    os.makedirs(os.path.join(place, "pipe"))
    os.mkfifo(os.path.join(place, "pipe", picture))
    shutil.copy(map_path, os.path.join(place, "noext"))
    broken = os.path.join(place, "broken")
    check(run(program, "extract", map_path, "-o", broken).returncode == 0, "extract for the broken picture")
    data = bytearray(open(os.path.join(broken, picture), "rb").read())
    data[20] ^= 0xFF  # inside IHDR
    open(os.path.join(broken, picture), "wb").write(data)
    out = os.path.join(place, "full")
    for arguments, before, error in (
            (["list", place], None, place + ": The file is a folder, not a regular file"),
            (["extract", map_path, "-o", os.path.join(place, "link")], None,
             os.path.join(place, "link", picture) + ": The file is a symbolic link; not followed"),
            (["extract", map_path, "-o", os.path.join(place, "pipe")], None,
             os.path.join(place, "pipe", picture) + ": The file is a named pipe, not a regular file"),
            (["--jobs", "1", "extract", map_path, "-o", out, "--format", "bmp"], disk_of(1000),
             os.path.join(out, picture[:-4] + ".bmp") + ": Disk full"),
            (["replace", map_path, "--from", broken, "--dry-run"], None,
             'slot 0 "%s": %s: Not a valid PNG file: IHDR: CRC error' % (name, os.path.join(broken, picture))),
    ):
        result = run(program, *arguments, before=before)
        check(result.returncode == 2 and "gralith-cli: error: " + error + "\n" in result.stderr,
              "%s: %r" % (" ".join(arguments[:2]), result.stderr))
        check("libpng" not in result.stderr, "no line of libpng's own: %r" % result.stderr)
    check(os.listdir(out) == [], "a full disk leaves no file half-written: %s" % os.listdir(out))
    check(open("/etc/passwd", "rb").read(4) != b"\x89PNG", "a link is not followed")

    result = run(program, "extract", "noext", cwd=place)
    check(result.returncode == 0 and os.path.isfile(os.path.join(place, "noext.textures", picture)),
          "a map without an extension is extracted into NAME.textures: " + result.stderr)
    result = run(program, "extract", map_path, "-o", os.path.join(place, "a", "b", "c"))
    check(result.returncode == 0 and os.path.isfile(os.path.join(place, "a", "b", "c", picture)),
          "the folder is made with its parents: " + result.stderr)


def as_an_ordinary_user(program, map_path, work):
    """A read-only file, a file only its owner may read and a folder that takes no file, as someone who
    is not root meets them."""
    place = os.path.join(work, "ordinary")
    os.makedirs(place)
    os.chmod(work, 0o755)
    os.chmod(place, 0o755)
    # A build in a folder only root may enter (a temporary folder's) lets nobody start gralith-cli,
    # through setpriv, but not the picture program it runs in turn.
    probe = run(program, "extract", os.path.join(place, "none.bsp"), lead=AS_NOBODY)
    if run(program, "--version", lead=AS_NOBODY).returncode != 0 or "cannot run" in probe.stderr:
        print("SKIPPED: the user nobody cannot run %s and its picture program here, so files cannot be refused "
              "to an ordinary user" % program)
        return
    read_only = os.path.join(place, "read-only.wad")
    open(read_only, "wb").write(b"keep")
    os.chmod(read_only, 0o444)
    private = os.path.join(place, "private.bsp")
    shutil.copy(map_path, private)
    os.chmod(private, 0o600 if AS_NOBODY else 0o200)
    locked = os.path.join(place, "locked")
    os.makedirs(locked)
    os.chmod(locked, 0o555)
    read_only_map = os.path.join(place, "read-only.bsp")
    shutil.copy(map_path, read_only_map)
    os.chmod(read_only_map, 0o444)
    repainted = os.path.join(place, "repainted")
    os.makedirs(repainted)
    name, width, height, _ = textures_of(map_path)[0]
    Image.new("RGB", (width, height), (200, 30, 30)).save(os.path.join(repainted, file_name(name) + ".png"))
    for arguments, error in (
            (["replace", read_only_map, "--from", repainted], read_only_map + ": File access denied"),
            (["extract", map_path, "--wad", read_only], read_only + ": File access denied"),
            (["list", private], private + ": File access denied"),
            (["extract", map_path, "-o", os.path.join(locked, "out", "deeper")],
             os.path.join(locked, "out") + ": File access denied"),
    ):
        result = run(program, *arguments, lead=AS_NOBODY)
        check(result.returncode == 2 and result.stderr.endswith("gralith-cli: error: " + error + "\n"),
              "as an ordinary user, %s: %r" % (" ".join(arguments[:2]), result.stderr))
    check(open(read_only, "rb").read() == b"keep", "the read-only file is as it was")
    check(open(read_only_map, "rb").read() == open(map_path, "rb").read(), "the read-only map is as it was")


def name_field(data, slot):
    """Where the 16-byte name field of a version-23 map's texture lies."""
    offset, _ = struct.unpack_from("<ii", data, 4 + 8 * 2)
    start = offset + struct.unpack_from("<i", data, offset + 4 + 4 * slot)[0]
    return start, start + 16


def rename(program, map_path, work):
    copy = os.path.join(work, "renamed.bsp")
    shutil.copy(map_path, copy)
    before = open(copy, "rb").read()
    first, second = (name for name, _, _, _ in textures_of(map_path)[:2])
    result = run(program, "rename", copy, first.upper(), "*slime")
    check(result.returncode == 0, "rename exits 0: " + result.stderr)
    check("*slime: the game will draw it as a liquid" in result.stderr, "rename says the kind changes")
    after = open(copy, "rb").read()
    start, end = name_field(after, 0)
    check(after[start:end] == b"*slime".ljust(16, b"\0"), "the name field holds the new name and zeros")
    check(after[:start] == before[:start] and after[end:] == before[end:], "no other byte of the map changed")
    result = run(program, "rename", copy, "*slime", second)
    check(result.returncode == 2 and "--force" in result.stderr, "a name another texture has is refused")
    check(open(copy, "rb").read() == after, "and nothing is written")
    result = run(program, "rename", copy, "*slime", "x" * 16)
    check(result.returncode == 2 and "16 bytes" in result.stderr, "a name of 16 bytes is refused")
    out = os.path.join(work, "forced.bsp")
    result = run(program, "rename", copy, "*slime", second, "--force", "-o", out)
    check(result.returncode == 0 and open(copy, "rb").read() == after, "--force writes to -o, not over the map")
    check(textures_of(out)[0][0] == second, "with the other texture's name")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    program, map_path, palette_path = sys.argv[1:]
    usage(program)
    with tempfile.TemporaryDirectory() as work:
        pictures(program, map_path, palette_path, work)
        round_trip(program, map_path, work)
        messages(program, map_path, work)
        as_an_ordinary_user(program, map_path, work)
        rename(program, map_path, work)
    print("%d passed, %d failed" % (0 if FAILURES else 1, 1 if FAILURES else 0))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
