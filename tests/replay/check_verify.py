#!/usr/bin/env python3
"""fourfall --verify against fourfall --headless --replay: folding a game's moves over the rules
alone ends where the game screen ends, on the exported games kept here and on games the autoplay
bot and the chaos player play now with fixed seeds (read back from the records of a store of
their own); a file changed by hand is refused as --replay refuses it.

usage: check_verify.py [EMULATOR...] FOURFALL FOLDER
"""
import pathlib
import re
import sqlite3
import subprocess
import sys
import tempfile

# (games, seed, extra arguments): together they make every kind of move, trips home among them.
PLAYERS = [(20, 7, []), (6, 105, ["--chaos"])]
MOVE_KINDS = set("drtbmk")


def run(command, *args):
    return subprocess.run(command + list(args), capture_output=True, text=True, timeout=600)


def exported(store, folder):
    """The finished games of `store` as the records screen exports them."""
    files = []
    with sqlite3.connect(store) as db:
        rows = db.execute("SELECT id, started, ended, score, gold, daily, seed, version, log "
                          "FROM records ORDER BY id").fetchall()
    for game_id, started, ended, score, gold, daily, seed, version, log in rows:
        path = folder / f"{store.stem}-{game_id}.replay"
        path.write_text(f"fourfall replay 1\nversion {version}\nseed {seed}\ndaily {daily}\n"
                        f"started {started}\nended {ended}\nscore {score}\ngold {gold}\n"
                        f"log {log}\n")
        files.append(path)
    return files


def main():
    *command, folder = sys.argv[1:]
    folder = pathlib.Path(folder)
    failures = []

    def agree(name, path):
        verified = run(command, "--verify", str(path))
        replayed = run(command, "--headless", "--replay", str(path))
        if (verified.returncode, verified.stdout) != (replayed.returncode, replayed.stdout):
            failures.append(f"{name}: --verify exits {verified.returncode} with\n"
                            f"{verified.stdout}{verified.stderr}but --replay {replayed.returncode}"
                            f" with\n{replayed.stdout}{replayed.stderr}")
        return verified

    games = sorted(folder.glob("*.replay"))
    for game in games:
        result = agree(game.name, game)
        if result.returncode != 0 or result.stdout != game.with_suffix(".expected").read_text():
            failures.append(f"{game.name}: --verify exits {result.returncode}, printing\n"
                            f"{result.stdout}{result.stderr}")

    with tempfile.TemporaryDirectory() as temporary:
        temporary = pathlib.Path(temporary)
        played = []
        for count, seed, extra in PLAYERS:
            store = temporary / f"seed{seed}{''.join(extra)}.db"
            result = run(command, "--headless", "--autoplay", str(count), "--seed", str(seed),
                         "--prefs", str(store), *extra)
            if result.returncode != 0:
                failures.append(f"autoplay seed {seed} {extra}: exit {result.returncode}: "
                                f"{result.stderr}")
                continue
            played += exported(store, temporary)
        if len(played) < sum(count for count, _, _ in PLAYERS):
            failures.append(f"only {len(played)} games were recorded")
        kinds = set()
        for path in played:
            agree(path.name, path)
            log = next(line for line in path.read_text().splitlines() if line.startswith("log "))
            kinds |= set(re.findall(r"\d+([a-z])\d+", log.split(":", 2)[2]))
        if kinds != MOVE_KINDS:
            failures.append(f"the games played make the moves {sorted(kinds)}, not every kind")

        text = games[0].read_text()
        lines = text.splitlines(keepends=True)
        log = next(line for line in lines if line.startswith("log "))
        score = next(line for line in lines if line.startswith("score "))
        gold = next(line for line in lines if line.startswith("gold "))
        # The first drop moved one column over: another game, or one whose moves do not fit.
        head, moves = log.rsplit(":", 1)
        first, rest = moves.split(",", 1)
        column = int(first.split("d")[1])
        moved = f"{first.split('d')[0]}d{(column + 1) % 8}"
        changed = {
            "another score": (text.replace(score, "score 99999\n"), 1, "not the 99999"),
            "another gold": (text.replace(gold, "gold 1\n"), 1, "that the file names"),
            "another first drop": (text.replace(log, f"{head}:{moved},{rest}"), None, ""),
            "cut short": (text.replace(log, log[: len(log) // 2] + "\n"), 2, "is damaged"),
            "not a log": (text.replace(log, "log 1:0:5z3\n"), 2, "its log of moves does not read"),
            "not a replay": ("PNG\x00\x01", 2, "is damaged: it is not a Fourfall replay"),
        }
        for name, (content, status, message) in changed.items():
            path = temporary / "changed.replay"
            path.write_text(content)
            result = agree(name, path)
            if status is None:
                status = 0 if result.returncode == 0 else result.returncode
                if status == 0:
                    failures.append(f"{name}: verified as if it were the game played")
            if result.returncode != status or message not in result.stderr:
                failures.append(f"{name}: exit {result.returncode}, not {status}, or no "
                                f"\"{message}\" in {result.stderr!r}")
        result = run(command, "--verify", str(temporary / "none.replay"))
        if result.returncode != 2 or "cannot read the replay" not in result.stderr:
            failures.append(f"missing file: exit {result.returncode}: {result.stderr!r}")

    for failure in failures:
        print(failure)
    print(f"verify: {len(games)} kept games, {len(played)} played now, {len(changed) + 1} "
          f"changed files, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
