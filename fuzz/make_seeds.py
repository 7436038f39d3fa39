#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets from real data.

  make_seeds.py FOURFALL_BINARY OUT_FOLDER

OUT_FOLDER/SavedGameFuzzer: the saved games of the scenario scripts, and the records that the
game itself wrote when it was left for the home screen during generated play, each followed by
some taps and drags. OUT_FOLDER/TextResourceFuzzer: the text resources the game ships.
"""
import glob
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.dont_write_bytecode = True  # no cache files in the source tree
sys.path.insert(0, os.path.join(ROOT, "tests", "reliability"))
from kill_store import make_script  # noqa: E402  the generated play of the kill test

ACTIONS = ["tap\nframes 60", "drag 0.5 0.9\nframes 40\ntap", "drag 0.5 0.05\ntap\nframes 90",
           "click pauseButton\nclick homeButton", "click deleteTwoRows\nframes 60\ntap"]
RECORD_KEYS = ("toHome", "currentScore", "barCount", "state", "forbiddenMove", "shape",
               "balls.arr", "currentShapeBalls")


def record_lines(prefs):
    lines = []
    for key, value in sorted(prefs.items()):
        if not key.startswith(RECORD_KEYS):
            continue
        kind = "string" if isinstance(value, str) else "float" if isinstance(value, float) else "int"
        lines.append(f"{kind} {key} {value}")
    return lines


def scenario_records():
    for path in sorted(glob.glob(os.path.join(ROOT, "tests", "scenario", "*.script"))):
        with open(path, encoding="utf-8") as f:
            lines = [line.strip()[len("pref-"):] for line in f if line.startswith("pref-")]
        if any("balls.arr" in line for line in lines):
            yield os.path.basename(path), lines


def played_records(binary):
    """The records in the store after each trip home of a generated game."""
    with tempfile.TemporaryDirectory(prefix="fourfall-seeds-") as folder:
        script = os.path.join(folder, "play.script")
        with open(script, "w", encoding="utf-8") as f:
            f.write(make_script(random.Random(7), 150)[0])
        run = subprocess.run([binary, "--headless", "--seed", "7", "--prefs",
                              os.path.join(folder, "prefs.sqlite"), "--script", script],
                             capture_output=True, text=True, check=True, timeout=600)
    seen = set()
    for line in run.stdout.splitlines():
        saved = json.loads(line)
        prefs = saved.get("prefs", {})
        if "saved" in saved and prefs.get("toHome") == 1:
            lines = tuple(record_lines(prefs))
            if lines not in seen:
                seen.add(lines)
                yield f"played-{saved['saved']}", list(lines)


def main():
    binary, out = sys.argv[1], sys.argv[2]
    games = os.path.join(out, "SavedGameFuzzer")
    texts = os.path.join(out, "TextResourceFuzzer")
    for folder in (games, texts):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
    count = 0
    for name, lines in list(scenario_records()) + list(played_records(binary)):
        with open(os.path.join(games, name), "w", encoding="utf-8") as f:
            f.write("\n".join(lines + [ACTIONS[count % len(ACTIONS)]]) + "\n")
        count += 1
    # Stored counts at the ends of the int range once made the game's sums overflow.
    for key, value in [("currentScore", 2147483647), ("barCount", -2147483648),
                       ("Gold", 2147483647), ("gamesPlayed", 2147483647)]:
        name, lines = next(r for r in scenario_records() if r[0] == "saved_board_explodes.script")
        lines = [line for line in lines if not line.startswith(f"int {key} ")]
        with open(os.path.join(games, f"extreme-{key}"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines + [f"int {key} {value}"] + ["tap", "frames 90"] * 8) + "\n")
        count += 1
    for path in glob.glob(os.path.join(ROOT, "assets", "text", "*.xml")):
        shutil.copy(path, texts)
    print(f"seeds: {count} saved games, {len(os.listdir(texts))} text resources")


if __name__ == "__main__":
    main()
