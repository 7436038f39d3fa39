#!/usr/bin/env python3
"""Runs the game on copies of its assets in which one file is not what it should be: missing,
empty, not well formed, of the wrong structure, too large or nested too deep.

For every case the game must play on through the home screen, its tutorial, the information,
statistics and game screens (with an explosion, which plays the ball animation) and back home;
write one error naming the bad file (the older text lookup adds its own line, naming the file,
for every tag it is asked for); write no other warning or error; and leave every asset as it was:
the bad file is never deleted or rewritten.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

MAX_ASSET_BYTES = 1 << 20
TEXT_DEPTH = 300  # deeper than the text resources may nest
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
]
CASES = ([(f"text/{name}.xml", what, make) for name in ["LocalizationText", "Language_en"]
          for what, make in TEXT_CASES] +
         # The keyed store reads the root's first child as its container of keys.
         [("text/LocalizationText.xml", "root without a container",
           lambda original: b'<?xml version="1.0"?>\n<Localization/>\n')] +
         [(f"anim/{name}.json", what, make) for name in ["ball", "logo"]
          for what, make in ANIMATION_CASES])


def snapshot(folder):
    files = {}
    for parent, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(parent, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, folder)] = f.read()
    return files


def run_case(binary, assets, bad_file, make):
    """The complaints about one case; none when the game behaved."""
    with tempfile.TemporaryDirectory(prefix="fourfall-assets-") as folder:
        shutil.copytree(assets, folder, dirs_exist_ok=True)
        if bad_file:
            target = os.path.join(folder, bad_file)
            with open(target, "rb") as f:
                content = make(f.read())
            if content is None:
                os.remove(target)
            else:
                with open(target, "wb") as f:
                    f.write(content)
        before = snapshot(folder)
        run = subprocess.run([binary, "--headless", "--seed", "1", "--script", "-"],
                             input=SCRIPT, capture_output=True, text=True, timeout=300,
                             env=dict(os.environ, FOURFALL_ASSETS=folder))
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
        problems = [line["text"] for dump in dumps for line in dump["log"]
                    if line["level"] != "info"]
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
        if snapshot(folder) != before:
            complaints.append("the assets were changed")
        return complaints


def main():
    binary, assets = sys.argv[1], sys.argv[2]
    failed = 0
    for bad_file, what, make in [(None, "all files as shipped", None)] + CASES:
        complaints = run_case(binary, assets, bad_file, make)
        label = f"{bad_file}: {what}" if bad_file else what
        print(f"{'ok  ' if not complaints else 'FAIL'} {label}")
        for complaint in complaints:
            print("     ", complaint)
        failed += bool(complaints)
    print(f"bad files: {len(CASES) + 1} cases, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
