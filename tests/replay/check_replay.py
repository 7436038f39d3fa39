#!/usr/bin/env python3
"""fourfall --headless --replay on exported games: each plays to the score, board and checksum
it was recorded with; a file changed by hand is refused as damaged (exit 2) or as not verified
(exit 1), with a message.

usage: check_replay.py [EMULATOR...] FOURFALL FOLDER
"""
import pathlib
import subprocess
import sys
import tempfile


def run(command, path):
    return subprocess.run(command + ["--headless", "--replay", str(path)],
                          capture_output=True, text=True, timeout=600)


def main():
    *command, folder = sys.argv[1:]
    folder = pathlib.Path(folder)
    failures = []

    def expect(name, result, status, stdout=None, message=None):
        if result.returncode != status:
            failures.append(f"{name}: exit {result.returncode}, not {status}: {result.stderr}")
        if stdout is not None and result.stdout != stdout:
            failures.append(f"{name}: printed\n{result.stdout}instead of\n{stdout}")
        if message is not None and message not in result.stderr:
            failures.append(f"{name}: no \"{message}\" in: {result.stderr!r}")

    games = sorted(folder.glob("*.replay"))
    for game in games:
        expect(game.name, run(command, game), 0, stdout=game.with_suffix(".expected").read_text())

    text = games[0].read_text()
    lines = text.splitlines(keepends=True)
    log = next(line for line in lines if line.startswith("log "))
    score = next(line for line in lines if line.startswith("score "))
    changed = {
        # The log cut short: the game does not end where it did.
        "cut short": (text.replace(log, log[: len(log) // 2] + "\n"), 2, "is damaged"),
        "not a log": (text.replace(log, "log 1:0:5z3\n"), 2, "its log of moves does not read"),
        "not a replay": ("PNG\x00\x01", 2, "is damaged: it is not a Fourfall replay"),
        "another score": (text.replace(score, "score 99999\n"), 1, "not the 99999"),
    }
    with tempfile.TemporaryDirectory() as temporary:
        for name, (content, status, message) in changed.items():
            path = pathlib.Path(temporary) / "game.replay"
            path.write_text(content)
            expect(name, run(command, path), status, message=message)
        expect("missing", run(command, pathlib.Path(temporary) / "none.replay"), 2,
               message="cannot read the replay")

    for failure in failures:
        print(failure)
    print(f"replay: {len(games)} games, {len(changed) + 1} damaged files, "
          f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
