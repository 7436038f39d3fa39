#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments while it plays, and checks its preference file
after every kill.

The game runs headless through generated scripts that buy power-ups, finish games, leave for the
home screen and come back, and send the application to the background. The runner's `saves`
command makes it print one line after every save that reached the file, with everything the file
then holds, and `dump` (given just before each trip home or to the background, and at the end,
where the game quits) prints the game that is kept.

A script and its seed give the same run every time, so one run to the end (the reference) lists
every save S1, S2, ... in order. A run killed after it has reported S1 .. Sm holds what it holds,
and "held" means exactly this, checked after every kill:

  1. The file opens clean: SQLite's quick_check says "ok".
  2. It holds exactly S(m) or S(m+1), value for value and type for type, and nothing else: every
     value written before the last reported save is there as it was then (S(m+1) when the kill
     fell between a save and its report). With no save reported it is empty or holds S1.
  3. The game opens it without an error or a warning and reads exactly those values.
  4. When it holds a saved game ("toHome" 1), the game screen restores the game the player left
     with the last trip home or to the background, or at the quit, before that save: the same
     board, score, bar count and shape, and the same tint on the lane indicator that decides
     whether the shape may be released.

The killed runs' reports must also agree with the reference, or the comparison would mean
nothing. Prints one summary line: kills, checks, losses (kills after which a check of 2 or 4
failed) and faults (every other failed check).

Before the kills, the store shared with what else may reach it:
  - a second game started on the store while one runs is refused ("already running", exit 1),
    and once the first is killed, the next start opens the store with what it saved;
  - a write lock another program holds over the quit: let go within a second, the last save
    waits for it and the run ends well; held on, the run ends with exit 1 and says the last
    changes are lost, and the file holds the save before;
  - a backup renamed over the file under a running game: whether the game is then killed or
    quits (saying the file was replaced, exit 1), the file opens clean as the backup was.
"""
import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

POWER_UPS = ["setBarToZero", "explodeBlackBalls", "destroyMostColorBalls", "explodeRows"]
PREFS_FILE = "prefs.sqlite"
RESTORE_SCRIPT = "dump\nload Game\nidle\ndump\n"


def make_script(rng, blocks):
    """A script that plays for `blocks` random steps, and the kind of step of each of its dumps.
    Every step works in any state the game can be in between steps (waiting for the player, or
    showing the summary of a finished game), so the script never stops half-way."""
    lines = ["saves", "pref-int firstRun 0", f"pref-int Gold {rng.randint(100, 2000)}",
             "frames 125", "press play", "frames 1"]
    kinds = ["drop", "drag", "wait", "power", "home", "restart", "background", "finish"]
    weights = [30, 20, 8, 14, 12, 3, 4, 9]
    dumps = []
    for _ in range(blocks):
        kind = rng.choices(kinds, weights)[0]
        if kind == "drop":
            lines += ["idle", "tap"]
        elif kind == "drag":
            lines += ["idle", f"drag 0.5 {rng.uniform(0.02, 0.98):.2f} {rng.randint(3, 12)}"]
        elif kind == "wait":
            lines += [f"frames {rng.randint(30, 900)}"]
        elif kind == "power":
            lines += ["idle", f"press {rng.choice(POWER_UPS)}"]
        elif kind == "home":
            # The dump is the game the player leaves; a summary on the screen leaves none.
            dumps.append(kind)
            lines += ["idle", "dump", "press pause", "press home",
                      f"frames {rng.randint(1, 90)}", "press play", "frames 1"]
        elif kind == "restart":
            lines += ["idle", "press pause", "press restart", "frames 1"]
        elif kind == "background":
            # Going to the background keeps the game as home does: the dump is the game kept.
            # Coming back finds the game paused; the pause button lets it go on.
            dumps.append(kind)
            lines += ["idle", "dump", "app-pause", "app-resume", "press pause"]
        else:  # play the game to its end, then start the next from the summary
            dumps.append(kind)
            lines += ["idle", "tap"] * 14 + ["idle", "dump", "press pause"]
            if rng.random() < 0.5:
                lines += ["press restart", "frames 1"]
            else:
                lines += ["press home", f"frames {rng.randint(1, 90)}", "press play", "frames 1"]
    # The game in progress when the script ends is kept as the game quits.
    dumps.append("quit")
    lines += ["idle", "dump"]
    return "\n".join(lines) + "\n", dumps


class Run:
    """One run of the game on a fresh preference file, its output read as it comes."""

    def __init__(self, binary, seed, script_path, folder):
        self.path = os.path.join(folder, PREFS_FILE)
        self.events = []  # ("saved" or "dump", parsed line, seconds since the start)
        self.changed = threading.Condition()
        self.started = time.monotonic()
        self.process = subprocess.Popen(
            [binary, "--headless", "--seed", str(seed), "--prefs", self.path, "--script",
             script_path], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.stderr = b""
        self.reader = threading.Thread(target=self._read)
        self.reader.start()
        self.error_reader = threading.Thread(target=self._read_errors)
        self.error_reader.start()

    def _read(self):
        for raw in self.process.stdout:
            if not raw.endswith(b"\n"):
                break  # cut off by the kill
            line = json.loads(raw)
            kind = "saved" if "saved" in line else "dump"
            with self.changed:
                self.events.append((kind, line, time.monotonic() - self.started))
                self.changed.notify_all()

    def _read_errors(self):
        self.stderr = self.process.stderr.read()

    def saves(self):
        with self.changed:
            return [line for kind, line, _ in self.events if kind == "saved"]

    def wait_for_saves(self, count, timeout):
        with self.changed:
            self.changed.wait_for(
                lambda: sum(kind == "saved" for kind, _, _ in self.events) >= count or
                self.process.poll() is not None, timeout)
            return next((t for kind, line, t in self.events
                         if kind == "saved" and line["saved"] == count), None)

    def kill(self):
        """SIGKILL unless the run has already ended; True when it was killed."""
        alive = self.process.poll() is None
        if alive:
            os.kill(self.process.pid, signal.SIGKILL)
        self.finish()
        return alive

    def finish(self):
        self.process.wait()
        self.reader.join()
        self.error_reader.join()


def read_file(path):
    """quick_check's answer and the values of the preference file, typed as the game types them."""
    db = sqlite3.connect(path)
    try:
        check = [row[0] for row in db.execute("PRAGMA quick_check")]
        types = {0: int, 1: float, 2: str}
        values = {}
        if db.execute("SELECT 1 FROM sqlite_master WHERE name = 'prefs'").fetchone():
            for key, kind, value in db.execute("SELECT key, type, value FROM prefs"):
                values[key] = types[kind](value)
        return check, values
    finally:
        db.close()


def sanitizer_report(stderr):
    """Whether a sanitizer build reported an error on standard error."""
    return "runtime error:" in stderr or "Sanitizer" in stderr


def typed(values):
    # 1 and 1.0 are equal in Python; in the store they are different values.
    return {key: (type(value).__name__, value) for key, value in values.items()}


def same_values(a, b):
    return typed(a) == typed(b)


def restored_view(game):
    shape = game.get("shape")
    return {
        "board": game["board"],
        "score": game["score"],
        "barCount": game["barCount"],
        "shape": shape and (shape["kind"], [(b["x"], b["y"], b["color"]) for b in shape["balls"]]),
        # The restore puts indicator 0 under the shape's first ball, which a new shape need not
        # have it; the tint of indicator 0 is what decides whether the shape may be released.
        "release": game["lanes"][0]["color"],
    }


class Reference:
    """The whole run of a script: every save, and for each the game left at the last trip home."""

    def __init__(self, binary, seed, script_path, dump_kinds, folder):
        run = Run(binary, seed, script_path, folder)
        run.finish()
        if run.process.returncode != 0 or sanitizer_report(run.stderr.decode(errors="replace")):
            raise SystemExit(f"the reference run failed ({run.process.returncode}): "
                             f"{run.stderr.decode(errors='replace')[-2000:]}")
        self.duration = time.monotonic() - run.started
        self.saves, self.times, self.left_game, self.left_by = [], [], [], []
        left = left_by = None
        dumps = iter(dump_kinds)
        for kind, line, at in run.events:
            if kind == "dump":
                left = line.get("game")
                left_by = next(dumps)
            else:
                self.saves.append(line["prefs"])
                self.times.append(at)
                self.left_game.append(left)
                self.left_by.append(left_by)
        # The store saves once more when the game quits; the runner has stopped reporting then.
        _, final = read_file(run.path)
        if not self.saves or not same_values(final, self.saves[-1]):
            self.saves.append(final)
            self.times.append(self.duration)
            self.left_game.append(left)
            self.left_by.append(left_by)


class Tally:
    def __init__(self):
        self.kills = self.checks = self.losses = self.faults = self.ahead = 0
        self.saved_games = 0
        self.kept_in_background = 0

    def check(self, ok, what, loss=False):
        self.checks += 1
        if not ok:
            if loss:
                self.losses += 1
            else:
                self.faults += 1
            print("FAILED:", what, flush=True)
        return ok


def check_kill(binary, reference, run, folder, tally, label):
    reported = run.saves()
    tally.check(reported == [{"saved": i + 1, "frame": s["frame"], "prefs": s["prefs"]}
                             for i, s in enumerate(reported)] and
                [s["prefs"] for s in reported] == reference.saves[:len(reported)],
                f"{label}: the killed run reported other saves than the reference run")
    tally.check(not sanitizer_report(run.stderr.decode(errors="replace")),
                f"{label}: a sanitizer reported an error: {run.stderr[-2000:]}")
    m = len(reported)
    if not os.path.exists(run.path):
        tally.check(m == 0, f"{label}: the preference file is gone after {m} saves", loss=True)
        return

    # The checks read a copy, so that the game below opens the file as the kill left it.
    copy = os.path.join(folder, "copy")
    os.mkdir(copy)
    for suffix in ["", "-wal", "-shm"]:
        if os.path.exists(run.path + suffix):
            shutil.copy(run.path + suffix, os.path.join(copy, PREFS_FILE + suffix))
    check, held = read_file(os.path.join(copy, PREFS_FILE))
    tally.check(check == ["ok"], f"{label}: quick_check says {check}")

    candidates = [{}] if m == 0 else [reference.saves[m - 1]]
    if m < len(reference.saves):
        candidates.append(reference.saves[m])
    matched = next((i for i, c in enumerate(candidates) if same_values(held, c)), None)
    if not tally.check(matched is not None,
                       f"{label}: after {m} reported saves the file holds neither save {m} nor "
                       f"save {m + 1}: {sorted(set(typed(held).items()) ^ set(typed(candidates[0]).items()))[:8]}",
                       loss=True):
        return
    index = m - 1 + matched  # the save the file holds, counting from 0; -1 for none
    tally.ahead += matched == 1

    opened = subprocess.run([binary, "--headless", "--seed", "1", "--prefs", run.path, "--script",
                             "-"], input=RESTORE_SCRIPT, capture_output=True, text=True,
                            timeout=120)
    dumps = [json.loads(line) for line in opened.stdout.splitlines() if line.startswith("{")]
    if not tally.check(opened.returncode == 0 and len(dumps) == 2 and
                       not sanitizer_report(opened.stderr),
                       f"{label}: the game did not run on the killed file: {opened.stderr[-500:]}"):
        return
    complaints = [line["text"] for line in dumps[0]["log"] if line["level"] not in ("debug", "info")]
    tally.check(not complaints, f"{label}: opening the killed file: {complaints}")
    tally.check(not any(".corrupt-" in name for name in os.listdir(os.path.dirname(run.path))),
                f"{label}: the killed file was moved aside")
    tally.check(same_values(dumps[0]["prefs"], held),
                f"{label}: the game read other values than the file holds", loss=True)

    if held.get("toHome") == 1:
        tally.saved_games += 1
        left = reference.left_game[index]
        tally.kept_in_background += reference.left_by[index] == "background"
        if not tally.check(left is not None and not left["gameOver"],
                           f"{label}: a saved game is stored, but no game was left"):
            return
        tally.check(restored_view(dumps[1]["game"]) == restored_view(left),
                    f"{label}: the saved game did not come back as it was left:\n"
                    f"  left     {restored_view(left)}\n"
                    f"  restored {restored_view(dumps[1]['game'])}", loss=True)


LOCKER = """
import sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN IMMEDIATE")
print("locked", flush=True)
sys.stdin.read()
"""


class Playing:
    """A game on the store that plays the lines it is given, as they come."""

    def __init__(self, binary, path):
        self.process = subprocess.Popen(
            [binary, "--headless", "--seed", "1", "--prefs", path, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.send("saves")

    def send(self, *lines):
        self.process.stdin.write("".join(line + "\n" for line in lines))
        self.process.stdin.flush()

    def save(self, gold):
        """Sets the gold, sends the game to the background (which saves) and waits for the
        report of the save; None when the save was not reported."""
        self.send(f"pref-int Gold {gold}", "app-pause", "app-resume", "dump")
        saved = None
        for line in self.process.stdout:
            if line.startswith("{"):
                if "saved" not in json.loads(line):
                    break  # the dump: any report of the save came before it
                saved = json.loads(line)
        return saved

    def end_script(self):
        """The script ends: the game quits."""
        if self.process.stdin:
            self.process.stdin.close()
            self.process.stdin = None

    def quit(self):
        self.end_script()
        _, err = self.process.communicate(timeout=120)
        return self.process.returncode, err

    def kill(self):
        self.process.kill()
        self.process.communicate()


def opened_gold(binary, path):
    """What the next start finds: its status, the gold it reads, and its warnings and errors."""
    run = subprocess.run([binary, "--headless", "--seed", "1", "--prefs", path, "--script", "-"],
                         input="dump\n", capture_output=True, text=True, timeout=120)
    dumps = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    if run.returncode != 0 or not dumps:
        return run.returncode, None, [run.stderr[-300:]]
    complaints = [line["text"] for line in dumps[0]["log"] if line["level"] not in ("debug", "info")]
    complaints += [line for line in run.stderr.splitlines() if line.startswith(("[error]", "[warn"))]
    return 0, dumps[0]["prefs"].get("Gold"), complaints


def check_shared(binary, tally):
    folder = tempfile.mkdtemp(prefix="fourfall-shared-")
    try:
        path = os.path.join(folder, PREFS_FILE)

        first = Playing(binary, path)
        tally.check(first.save(1500) is not None, "two games: the first game's save")
        second = subprocess.run([binary, "--headless", "--prefs", path, "--script", "-"],
                                input="dump\n", capture_output=True, text=True, timeout=120)
        tally.check(second.returncode == 1 and "already running" in second.stderr and
                    not second.stdout, f"two games: the second start ran ({second.returncode}): "
                    f"{second.stderr[-300:]}")
        first.kill()
        status, gold, complaints = opened_gold(binary, path)
        tally.check(status == 0 and gold == 1500 and not complaints,
                    f"two games: after the first was killed: {status} {gold} {complaints}")

        for let_go in (True, False):
            label = "a lock let go of at the quit" if let_go else "a lock held over the quit"
            game = Playing(binary, path)
            tally.check(game.save(1700) is not None, f"{label}: the save before")
            locker = subprocess.Popen([sys.executable, "-c", LOCKER, path], stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, text=True)
            assert locker.stdout.readline() == "locked\n"
            game.send("pref-int Gold 1800")
            game.end_script()
            if let_go:
                time.sleep(1)
                locker.communicate()
            status, err = game.quit()
            locker.communicate()
            if let_go:
                tally.check(status == 0, f"{label}: the run ended with {status}: {err[-300:]}")
            else:
                tally.check(status == 1 and "The last changes could not be saved" in err and
                            path in err, f"{label}: the run ended with {status}: {err[-300:]}")
            status, gold, complaints = opened_gold(binary, path)
            tally.check(status == 0 and gold == (1800 if let_go else 1700) and not complaints,
                        f"{label}: the next start: {status} {gold} {complaints}")

        for killed in (True, False):
            label = "replaced, then killed" if killed else "replaced, then quit"
            backup = os.path.join(folder, "backup.sqlite")
            made = subprocess.run([binary, "--headless", "--prefs", backup, "--script", "-"],
                                  input="pref-int Gold 42\n", capture_output=True, text=True,
                                  timeout=120)
            tally.check(made.returncode == 0, f"{label}: the backup was not made")
            game = Playing(binary, path)
            tally.check(game.save(1900) is not None, f"{label}: the save before")
            os.rename(backup, path)
            tally.check(game.save(2000) is None, f"{label}: a save to the backup was reported")
            if killed:
                game.kill()
            else:
                status, err = game.quit()
                tally.check(status == 1 and "was replaced" in err,
                            f"{label}: the run ended with {status}: {err[-300:]}")
            check, held = read_file(path)
            tally.check(check == ["ok"] and held.get("Gold") == 42,
                        f"{label}: the file holds {check} {held.get('Gold')}", loss=True)
            status, gold, complaints = opened_gold(binary, path)
            tally.check(status == 0 and gold == 42 and not complaints,
                        f"{label}: the next start: {status} {gold} {complaints}", loss=True)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def kill_once(binary, seed, script_path, reference, rng, tally, label):
    folder = tempfile.mkdtemp(prefix="fourfall-kill-")
    try:
        run = Run(binary, seed, script_path, folder)
        if rng.random() < 0.5 or len(reference.saves) < 2:
            # Any moment of the run.
            time.sleep(rng.uniform(0, reference.duration * 1.05))
        else:
            # Close to the end of the time between two saves, where the next save is written.
            k = rng.randrange(1, len(reference.saves))
            gap = reference.times[k] - reference.times[k - 1]
            if run.wait_for_saves(k, timeout=60) is not None:
                time.sleep(gap * rng.uniform(0.6, 1.0))
        if run.kill():
            tally.kills += 1
        check_kill(binary, reference, run, folder, tally, label)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--kills", type=int, default=220)
    parser.add_argument("--scripts", type=int, default=4)
    parser.add_argument("--blocks", type=int, default=120, help="steps of each script")
    parser.add_argument("--seed", type=int, default=1)
    options = parser.parse_args()

    rng = random.Random(options.seed)
    tally = Tally()
    check_shared(options.binary, tally)
    workspace = tempfile.mkdtemp(prefix="fourfall-kill-scripts-")
    try:
        for number in range(options.scripts):
            game_seed = rng.randrange(1, 2**31)
            script_path = os.path.join(workspace, f"play{number}.script")
            script, dump_kinds = make_script(rng, options.blocks)
            with open(script_path, "w", encoding="utf-8") as f:
                f.write(script)
            folder = tempfile.mkdtemp(prefix="fourfall-kill-", dir=workspace)
            reference = Reference(options.binary, game_seed, script_path, dump_kinds, folder)
            print(f"script {number}: seed {game_seed}, {len(reference.saves)} saves, "
                  f"{reference.duration:.2f} s", flush=True)
            target = options.kills * (number + 1) // options.scripts
            attempt = 0
            while tally.kills < target:
                attempt += 1
                kill_once(options.binary, game_seed, script_path, reference, rng, tally,
                          f"script {number}, kill {attempt}")
    finally:
        shutil.rmtree(workspace, ignore_errors=True)

    print(f"kill test: kills {tally.kills} ({tally.ahead} between a save and its report), "
          f"checks {tally.checks}, saved games restored {tally.saved_games} "
          f"({tally.kept_in_background} kept by going to the background), "
          f"losses: {tally.losses}, faults: {tally.faults}", flush=True)
    return 0 if tally.losses == 0 and tally.faults == 0 and tally.kills >= options.kills else 1


if __name__ == "__main__":
    sys.exit(main())
