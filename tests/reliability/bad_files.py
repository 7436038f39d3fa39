#!/usr/bin/env python3
"""Runs the game on copies of its assets in which one file is not what it should be: missing,
empty, not well formed, of the wrong structure, too large or nested too deep; and on preference
files that are not the game's.

For every case the game must play on through the home screen, its tutorial, the information,
statistics and game screens (with an explosion, which plays the ball animation) and back home;
write one error naming the bad file (the older text lookup adds its own line, naming the file,
for every tag it is asked for); write no other warning or error; and leave every file as it was:
the bad file is never deleted or rewritten (a bad preference file is moved aside whole; only a
regular file ever is, and a link stays where it is).
"""
import json
import os
import re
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


# (file, what is wrong, new content from the original; None removes the file)
TEXT_CASES = [
    ("missing", lambda original: None),
    ("empty", lambda original: b""),
    ("not well-formed", lambda original: original.replace(b"</", b"<", 1)),
    ("no root element", lambda original: b'<?xml version="1.0"?>\n<!-- no texts -->\n'),
    ("larger than 1 MiB", padded_xml),
    ("nested too deep", nested_xml),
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


def run_case(binary, assets, bad_file, prepare):
    """The complaints about one case; none when the game behaved. `prepare(folder)` spoils the
    file `bad_file` below `folder`, which holds the assets and the preference folder."""
    with tempfile.TemporaryDirectory(prefix="fourfall-bad-files-") as folder:
        shutil.copytree(assets, os.path.join(folder, "assets"))
        os.mkdir(os.path.join(folder, "prefs"))
        prefs = os.path.join(folder, "prefs", "prefs.sqlite")
        holder = prepare(folder) if prepare else None
        before = snapshot(folder)
        run = subprocess.run([binary, "--headless", "--seed", "1", "--prefs", prefs, "--script",
                              "-"], input=SCRIPT, capture_output=True, text=True, timeout=300,
                             env=dict(os.environ, FOURFALL_ASSETS=os.path.join(folder, "assets")))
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
                    if line["level"] != "info"]
        problems += [line.split("] ", 1)[1] for line in run.stderr.splitlines()
                     if line.startswith(("[error] ", "[warning] "))]
        if bad_file:
            own = [text for text in problems
                   if bad_file in text and not text.startswith(LOOKUP_LINE)]
            if len(own) != 1:
                complaints.append(f"{len(own)} errors name {bad_file}: {own}")
            others = [text for text in problems if bad_file not in text]
        else:
            others = problems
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


def main():
    binary, assets = sys.argv[1], sys.argv[2]
    cases = ([("all files as shipped", None, None)] +
             [(f"{name}: {what}", name, spoil_asset(name, make))
              for name, what, make in ASSET_CASES] +
             [(f"preference file: {what}", "prefs.sqlite",
               lambda folder, make=make: make(os.path.join(folder, "prefs", "prefs.sqlite")))
              for what, make in PREFS_CASES])
    if len(sys.argv) > 3:  # only the cases whose label holds this text
        cases = [case for case in cases if sys.argv[3] in case[0]]
    failed = 0
    for label, bad_file, prepare in cases:
        complaints = run_case(binary, assets, bad_file, prepare)
        print(f"{'ok  ' if not complaints else 'FAIL'} {label}")
        for complaint in complaints:
            print("     ", complaint)
        failed += bool(complaints)
    print(f"bad files: {len(cases)} cases, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
