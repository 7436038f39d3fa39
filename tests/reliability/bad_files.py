#!/usr/bin/env python3
"""Runs the game on copies of its assets in which one file is not what it should be: missing,
empty, not well formed, of the wrong structure, too large or nested too deep, not UTF-8, a
directory or a FIFO; on a missing assets folder; on preference files that are not the game's;
and on scripts and command lines that no one should run: endless lines, directories, bytes that
are not UTF-8, frame counts out of bounds.

For every case the game must play on through the home screen, its tutorial, the information,
statistics and game screens (with an explosion, which plays the ball animation) and back home;
write one error naming the bad file (the older text lookup adds its own line, naming the file,
for every tag it is asked for); write no other warning or error; and leave every file as it was:
the bad file is never deleted or rewritten (a bad preference file is moved aside whole; only a
regular file ever is, and a link stays where it is). Where a case says what the error must say,
the error says it. The game runs with a cap on its address space, so that reading a huge file
whole fails the case instead of the machine.
"""
import functools
import json
import os
import re
import resource
import shutil
import sqlite3
import stat
import subprocess
import sys
import tempfile

MAX_ASSET_BYTES = 1 << 20
TEXT_DEPTH = 300  # deeper than the text resources may nest
JSON_DEPTH = 40  # deeper than the animation files may nest
LOOKUP_LINE = "Language.getText Text Error : "
ADDRESS_SPACE = 2 << 30  # far above what the headless game needs, far below a huge file read whole
RUN_SECONDS = 120  # a case that runs longer hangs

SCRIPT = """
pref-int firstRun 1
frames 130
press next
press tutorial_exit
press settings
press info
frames 2
dump
press home
frames 2
press stats
frames 2
dump
press home
frames 2
pref-int toHome 1
pref-int currentScore 40
pref-int barCount 20
pref-int state 5
pref-int balls.arr.Length 3
pref-int balls.arr_0_gridX 9
pref-int balls.arr_0_gridY 0
pref-int balls.arr_0_color 0
pref-int balls.arr_1_gridX 9
pref-int balls.arr_1_gridY 1
pref-int balls.arr_1_color 0
pref-int balls.arr_2_gridX 9
pref-int balls.arr_2_gridY 2
pref-int balls.arr_2_color 0
pref-int currentShapeBalls.Length 1
pref-float currentShapeBalls_0_posX -46
pref-float currentShapeBalls_0_posY 337
pref-int currentShapeBalls_0_color 0
pref-int shape 2
press play
frames 1
idle
tap
idle
dump
press pause
press home
frames 2
dump
"""


def nested_xml(original):
    """The original resource with a branch nested too deep just inside its root element."""
    root_end = original.index(b">", original.index(b"<", original.index(b"?>") + 2)) + 1
    return (original[:root_end] + b"<a>" * TEXT_DEPTH + b"</a>" * TEXT_DEPTH +
            original[root_end:])


def padded_xml(original):
    return original + b"<!--" + b"x" * MAX_ASSET_BYTES + b"-->\n"


def padded_json(original):
    return original + b" " * MAX_ASSET_BYTES


def nested_json(original):
    """The original animation with a member nested too deep at its start."""
    start = original.index(b"{") + 1
    return (original[:start] + b'"deep": ' + b"[" * JSON_DEPTH + b"]" * JSON_DEPTH + b", " +
            original[start:])


def not_utf8(original):
    """The original with bytes that are not UTF-8 in the texts that the screens show."""
    return original.replace(b"<EN>", b"<EN>\xff\xc3(").replace(b"Fourfall", b"Four\xe2\x82fall")


def doctype_nested(original):
    """A document type whose quoted bracket hides, from a scan of the text, a branch nested too
    deep."""
    return nested_xml(original).replace(b"?>", b'?>\n<!DOCTYPE r [ <!ENTITY e "["> ]>', 1)


HUGE_BYTES = 1 << 30


# Spoilers that put something other than a file's content in place: (file, what, make,
# what the error says), `make(path)` making the file at `path`.
def huge_file(path):
    with open(path, "wb") as f:
        f.truncate(HUGE_BYTES)  # sparse: costs no disk


PLACED_CASES = [
    ("larger than 1 GiB", huge_file, "is larger than 1048576 bytes"),
    ("a directory", lambda path: prefs_directory(path), "is a directory, not a file"),
    ("a FIFO", os.mkfifo, "is not a regular file"),
]

# (file, what is wrong, new content from the original; None removes the file)
TEXT_CASES = [
    ("missing", lambda original: None),
    ("empty", lambda original: b""),
    ("not well-formed", lambda original: original.replace(b"</", b"<", 1)),
    ("no root element", lambda original: b'<?xml version="1.0"?>\n<!-- no texts -->\n'),
    ("larger than 1 MiB", padded_xml),
    ("nested too deep", nested_xml),
    ("nested too deep behind a document type", doctype_nested),
]
ANIMATION_CASES = [
    ("missing", lambda original: None),
    ("empty", lambda original: b""),
    ("not JSON", lambda original: original[: len(original) // 2]),
    ("no animations", lambda original: b'{"animations": []}'),
    ("larger than 1 MiB", padded_json),
    ("nested too deep", nested_json),
]
ASSET_CASES = ([(f"text/{name}.xml", what, make) for name in ["LocalizationText", "Language_en"]
                for what, make in TEXT_CASES] +
               # The keyed store reads the root's first child as its container of keys.
               [("text/LocalizationText.xml", "root without a container",
                 lambda original: b'<?xml version="1.0"?>\n<Localization/>\n')] +
               [(f"anim/{name}.json", what, make) for name in ["ball", "logo"]
                for what, make in ANIMATION_CASES])
# (file, what is wrong, new content, what its one warning or error says)
SAYING_CASES = ([(f"text/{name}.xml", "not UTF-8", not_utf8, "holds bytes that are not UTF-8")
                 for name in ["LocalizationText", "Language_en"]] +
                [("text/LocalizationText.xml", "no text for the language",
                  lambda original: original.replace(b"<EN>", b"<DE>").replace(b"</EN>", b"</DE>"),
                  "holds no text for the language EN"),
                 ("text/LocalizationText.xml", "missing, and where", lambda original: None,
                  "is missing from the assets folder")])


def prefs_directory(path):
    os.mkdir(path)
    with open(os.path.join(path, "inside"), "wb") as f:
        f.write(b"kept")


TABLE = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"


def prefs_database(*statements):
    def make(path):
        db = sqlite3.connect(path)
        for statement in statements:
            db.execute(statement)
        db.commit()
        db.close()
    return make


def prefs_link_to_bad_file(path):
    real = os.path.join(os.path.dirname(path), "..", "real")
    os.mkdir(real)
    with open(os.path.join(real, "target.sqlite"), "wb") as f:
        f.write(bytes(range(256)) * 32)
    os.symlink("../real/target.sqlite", path)


LOCKER = """
import sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN IMMEDIATE")
print("locked", flush=True)
sys.stdin.read()
"""


def prefs_locked(path):
    """Our own file, its write lock held by another program for the whole run (a process of its
    own: this one reads the file, and closing any descriptor of a file drops the process's
    locks on it). The process returned lets go when its input closes."""
    prefs_database(TABLE, "PRAGMA journal_mode = WAL")(path)
    locker = subprocess.Popen([sys.executable, "-c", LOCKER, path], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True)
    assert locker.stdout.readline() == "locked\n"
    return locker


# The preference file, as the game opens it with --prefs: a bad one is moved aside, not deleted;
# what is not a regular file is left alone.
PREFS_CASES = [
    ("random bytes", lambda path: open(path, "wb").write(bytes(range(256)) * 32)),
    ("SQLite without the preferences",
     lambda path: open(path, "wb").write(b"SQLite format 3\0" + b"\0" * 4080)),
    ("a directory", prefs_directory),
    ("a pipe", os.mkfifo),
    ("a link to a device", lambda path: os.symlink("/dev/null", path)),
    ("a link to a bad file", prefs_link_to_bad_file),
    ("a trigger that deletes every row",
     prefs_database(TABLE, "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; "
                           "END")),
    ("an integer primary key",
     prefs_database("CREATE TABLE prefs (key INTEGER PRIMARY KEY, type INTEGER NOT NULL, value)")),
    ("locked by another program", prefs_locked),
]


def snapshot(folder):
    """Every file below `folder`: the bytes of a regular file, the target of a link, the kind of
    anything else. SQLite's shared-memory index is left out: any reader rewrites it."""
    files = {}
    for parent, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(parent, name)
            mode = os.lstat(path).st_mode
            if name.endswith("-shm"):
                continue
            if stat.S_ISLNK(mode):
                files[os.path.relpath(path, folder)] = ("link", os.readlink(path))
            elif not stat.S_ISREG(mode):
                files[os.path.relpath(path, folder)] = ("special", stat.S_IFMT(mode))
            else:
                with open(path, "rb") as f:
                    files[os.path.relpath(path, folder)] = f.read()
    return files


def kept(before, after):
    """Whether every file of `before` is in `after` as it was, a regular preference file (and its
    companions) perhaps moved aside to "<name>.corrupt-<date>-<time>"."""
    found = {(re.sub(r"([^/]+\.sqlite)\.corrupt-[0-9-]+(-wal)?$", r"\1\2", path)
              if isinstance(content, bytes) else path, content)
             for path, content in after.items()}
    return all((path, content) in found for path, content in before.items())


def limited():
    """Caps the game's address space (not under AddressSanitizer, which reserves terabytes)."""
    resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE, ADDRESS_SPACE))


@functools.cache
def sanitized(binary):
    with open(binary, "rb") as f:
        return b"__asan_init" in f.read()


def game(binary, args, folder, stdin=None, input=None, assets=None):
    """Runs the game in `folder`; a run that hangs is killed and reported as status None."""
    env = dict(os.environ, FOURFALL_ASSETS=assets) if assets else None
    try:
        return subprocess.run([binary] + args, cwd=folder, stdin=stdin, input=input,
                              capture_output=True, timeout=RUN_SECONDS, env=env,
                              preexec_fn=None if sanitized(binary) else limited)
    except subprocess.TimeoutExpired as hung:
        return subprocess.CompletedProcess(hung.cmd, None, hung.stdout or b"",
                                           (hung.stderr or b"") + b"(hung)")


def run_case(binary, assets, bad_file, prepare, says=None):
    """The complaints about one case; none when the game behaved. `prepare(folder)` spoils the
    file `bad_file` (or each of several) below `folder`, which holds the assets and the
    preference folder; the one error on each says `says`."""
    with tempfile.TemporaryDirectory(prefix="fourfall-bad-files-") as folder:
        shutil.copytree(assets, os.path.join(folder, "assets"))
        os.mkdir(os.path.join(folder, "prefs"))
        prefs = os.path.join(folder, "prefs", "prefs.sqlite")
        holder = prepare(folder) if prepare else None
        before = snapshot(folder)
        run = game(binary, ["--headless", "--seed", "1", "--prefs", prefs, "--script", "-"],
                   folder, input=SCRIPT.encode(), assets=os.path.join(folder, "assets"))
        run.stdout = run.stdout.decode(errors="replace")
        run.stderr = run.stderr.decode(errors="replace")
        after = snapshot(folder)
        if isinstance(holder, subprocess.Popen):
            holder.communicate()
        complaints = []
        if run.returncode != 0 or "runtime error:" in run.stderr or "Sanitizer" in run.stderr:
            complaints.append(f"the game stopped with status {run.returncode}: "
                              f"{run.stderr[-1000:]}")
        dumps = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
        screens = [dump["screen"] for dump in dumps]
        if screens != ["Info", "Stats", "Game", "Dashboard"]:
            complaints.append(f"the run went through the screens {screens}")
        elif dumps[2]["game"]["score"] != 144:
            complaints.append(f"the explosion did not score: {dumps[2]['game']['score']}")
        # The store is opened before the script's log starts: its lines go to standard error.
        problems = [line["text"] for dump in dumps for line in dump["log"]
                    if line["level"] not in ("debug", "info")]
        problems += [line.split("] ", 1)[1] for line in run.stderr.splitlines()
                     if line.startswith(("[error] ", "[warning] "))]
        files = (bad_file,) if isinstance(bad_file, str) else tuple(bad_file or ())
        for name in files:
            own = [text for text in problems if name in text and not text.startswith(LOOKUP_LINE)]
            if len(own) != 1:
                complaints.append(f"{len(own)} errors name {name}: {own}")
            elif says and says not in own[0]:
                complaints.append(f"the error does not say '{says}': {own[0]}")
        others = [text for text in problems if not any(name in text for name in files)]
        if others:
            complaints.append(f"other warnings and errors: {others[:5]}")
        if not kept(before, after):
            complaints.append("a file was deleted or changed")
        return complaints


def spoil_asset(name, make):
    def prepare(folder):
        target = os.path.join(folder, "assets", name)
        with open(target, "rb") as f:
            content = make(f.read())
        if content is None:
            os.remove(target)
        else:
            with open(target, "wb") as f:
                f.write(content)
    return prepare


def place(name, make):
    def prepare(folder):
        target = os.path.join(folder, "assets", name)
        os.remove(target)
        make(target)
    return prepare


def no_assets_folder(folder):
    shutil.rmtree(os.path.join(folder, "assets"))


ALL_ASSETS = ["text/LocalizationText.xml", "text/Language_en.xml"] + [
    f"anim/{name}.json" for name in ["ball", "badguy", "loading", "logo"]]

STANDARD_INPUT = object()  # the case's folder, opened as a directory, on standard input
# Scripts and command lines that must be refused: (what, arguments, standard input, exit status,
# what standard error says). Every refusal is one short message (a script's text shown at most
# 200 characters long), and the game changes no file.
REFUSED_RUNS = [
    ("endless line", ["--script", "/dev/zero"], None, 1,
     "script:1: the line is longer than 65536 bytes: ????"),
    ("line longer than 64 KiB", ["--script", "-"], b"frames 1\n" + b"x" * 70000 + b"\n", 1,
     "script:2: the line is longer than 65536 bytes: xxxx"),
    ("directory as the script", ["--script", "."], None, 1, "the script . is a directory"),
    ("directory on standard input", ["--script", "-"], STANDARD_INPUT, 1,
     "standard input is a directory"),
    ("60 KiB command", ["--script", "-"], b"y" * 60000, 1, "script:1: unknown command yyyy"),
    ("frames 2000000000", ["--script", "-"], b"frames 2000000000\n", 1,
     "script:1: frames needs a number of frames from 0 to 100000000"),
    ("frames -1", ["--script", "-"], b"frames -1\n", 1, "from 0 to 100000000"),
    ("drag in 2000000000 steps", ["--script", "-"], b"load Game\ndrag 0.2 0.8 2000000000\n", 1,
     "script:2: drag needs FROM and TO as fractions of the screen width, and optional STEPS from 1 "
     "to 100000000"),
    ("until a state for -5 frames", ["--script", "-"], b"load Game\nuntil INTERACTING -5\n", 1,
     "script:2: until needs a state and at most a frame limit from 0 to 100000000"),
    ("idle for 200000000 frames", ["--script", "-"], b"load Game\nidle 200000000\n", 1,
     "script:2: idle takes at most a frame limit from 0 to 100000000"),
    ("autoplay 99999999999999 games", ["--autoplay", "99999999999999"], None, 2,
     "--autoplay needs a number of games from 1 to 1000000"),
    ("autoplay -3 games", ["--autoplay", "-3"], None, 2, "from 1 to 1000000"),
    ("empty script name", ["--script", ""], None, 2, "--script needs a file name or -\nusage: "),
    ("empty replay name", ["--replay", ""], None, 2, "--replay needs a file name\nusage: "),
    ("replay of a device", ["--replay", "/dev/zero"], None, 2,
     "cannot read the replay /dev/zero: it is not a regular file"),
    ("replay of a pipe nobody writes", ["--replay", "pipe"], None, 2,
     "cannot read the replay pipe: it is not a regular file"),
    ("replay of a directory", ["--replay", "."], None, 2,
     "cannot read the replay .: it is a directory"),
    ("replay larger than 16 MiB", ["--replay", "huge.replay"], None, 2,
     "cannot read the replay huge.replay: it is larger than 16777216 bytes"),
]
# What the runs above find in their folder besides a file of their own.
REPLAY_HUGE_BYTES = (16 << 20) + 1
# A store value that is not UTF-8: the dump and the save reports show it with U+FFFD.
NOT_UTF8_SCRIPT = b"""
saves
pref-string name caf\xc3 \xff
pref-int x 1
load Stats
frames 2
dump
"""


def run_refused(binary, args, stdin, status, says):
    with tempfile.TemporaryDirectory(prefix="fourfall-bad-runs-") as folder:
        with open(os.path.join(folder, "kept"), "wb") as f:
            f.write(b"kept")
        os.mkfifo(os.path.join(folder, "pipe"))
        with open(os.path.join(folder, "huge.replay"), "wb") as f:
            f.truncate(REPLAY_HUGE_BYTES)  # sparse: costs no disk
        before = snapshot(folder)
        if stdin is STANDARD_INPUT:
            directory = os.open(folder, os.O_RDONLY)
            try:
                run = game(binary, ["--headless"] + args, folder, stdin=directory)
            finally:
                os.close(directory)
        else:
            run = game(binary, ["--headless"] + args, folder, input=stdin)
        stderr = run.stderr.decode(errors="replace")
        complaints = []
        if run.returncode != status:
            complaints.append(f"status {run.returncode}, not {status}: {stderr[-300:]}")
        if says not in stderr:
            complaints.append(f"standard error does not say '{says}': {stderr[-300:]}")
        longest = max(map(len, stderr.splitlines()), default=0)
        if longest > 300:
            complaints.append(f"standard error holds a line {longest} characters long")
        if snapshot(folder) != before:
            complaints.append("a file was changed")
        return complaints


def run_not_utf8(binary):
    with tempfile.TemporaryDirectory(prefix="fourfall-bad-runs-") as folder:
        prefs = os.path.join(folder, "prefs.sqlite")
        run = game(binary, ["--headless", "--prefs", prefs, "--script", "-"], folder,
                   input=NOT_UTF8_SCRIPT)
        if run.returncode != 0:
            return [f"status {run.returncode}: {run.stderr.decode(errors='replace')[-300:]}"]
        try:
            lines = [json.loads(line) for line in run.stdout.decode().splitlines()]
        except ValueError as error:
            return [f"the output is not JSON in UTF-8: {error}"]
        complaints = []
        if [line.get("screen") for line in lines if "screen" in line] != ["Stats"]:
            complaints.append(f"the run did not reach the statistics: {lines}")
        if not any(line["prefs"].get("name") == "caf\ufffd \ufffd" for line in lines):
            complaints.append(f"no line shows the value with U+FFFD: {lines}")
        if not any("saved" in line for line in lines):
            complaints.append("no save was reported")
        return complaints


def main():
    binary, assets = os.path.abspath(sys.argv[1]), sys.argv[2]
    cases = ([("all files as shipped", None, None)] +
             [(f"{name}: {what}", name, spoil_asset(name, make))
              for name, what, make in ASSET_CASES] +
             [(f"{name}: {what}", name, spoil_asset(name, make), says)
              for name, what, make, says in SAYING_CASES] +
             [(f"{name}: {what}", name, place(name, make), says)
              for name in ["text/LocalizationText.xml", "text/Language_en.xml", "anim/ball.json"]
              for what, make, says in PLACED_CASES] +
             [("no assets folder", ALL_ASSETS, no_assets_folder, "/assets' does not exist")] +
             [(f"preference file: {what}", "prefs.sqlite",
               lambda folder, make=make: make(os.path.join(folder, "prefs", "prefs.sqlite")))
              for what, make in PREFS_CASES])
    runs = ([(label, lambda case=case: run_case(binary, assets, *case))
             for label, *case in cases] +
            [(f"refused: {what}", lambda case=case: run_refused(binary, *case))
             for what, *case in REFUSED_RUNS] +
            [("store value not UTF-8", lambda: run_not_utf8(binary))])
    if len(sys.argv) > 3:  # only the cases whose label holds this text
        runs = [run for run in runs if sys.argv[3] in run[0]]
    failed = 0
    for label, run in runs:
        complaints = run()
        print(f"{'ok  ' if not complaints else 'FAIL'} {label}")
        for complaint in complaints:
            print("     ", complaint)
        failed += bool(complaints)
    print(f"bad files: {len(runs)} cases, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
