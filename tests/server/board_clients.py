#!/usr/bin/env python3
"""The headless game against a real fourfall-board on loopback: a daily game played to its end
is submitted from its summary under a typed name, verified by the board and ranked; the top ten's
day view shows it with the player's place. Then the board goes away: the next game waits in the
store and goes, at the next start, to the board once it is back.

Usage: board_clients.py BOARD GAME
"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from board_process import TODAY, Board  # noqa: E402

# Bounds only a hang reaches.
RUN_SECONDS = 120
# Drops over every column fill the board long before this many.
DROPS = 120


def run_game(game, prefs, board_address, script):
    """The headless game on the store `prefs`; the JSON lines it printed."""
    result = subprocess.run(
        [game, "--headless", "--seed", "7", "--prefs", prefs, "--board", board_address,
         "--script", "-"],
        input=script, capture_output=True, text=True, timeout=RUN_SECONDS)
    if result.returncode != 0:
        raise AssertionError(f"the game failed ({result.returncode}): {result.stderr}")
    return [json.loads(line) for line in result.stdout.splitlines() if line.startswith("{")]


def daily_game_to_its_end():
    lines = ["pref-int splashPlayed 1", "pref-int firstRun 0", "load Dashboard", "frames 2",
             "press daily", "frames 2", "idle"]
    # Column after column, from the left edge: a place where the shape may not go is skipped.
    for drop in range(DROPS):
        lines += ["key left"] * 8 + ["key right"] * (drop % 8) + ["key space", "idle"]
    lines += ["frames 200"]
    return lines


def widget(dump, name):
    return dump["widgets"].get(name, {})


def check(condition, what):
    if not condition:
        raise AssertionError(what)
    print("ok:", what)


def main():
    board_binary, game = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        db = "sqlite:" + os.path.join(folder, "board.sqlite")
        prefs = os.path.join(folder, "prefs.sqlite")
        board = Board(board_binary, db)
        address = f"http://127.0.0.1:{board.port}"
        try:
            script = daily_game_to_its_end() + [
                "dump",
                "click rankingSubmit", "frames 2",
                "type   Ada Lovelace ",
                "key enter", "frames 3",
                "dump",
                "load Records", "frames 5",
                "click recordsToday", "frames 3",
                "dump",
            ]
            summary, sent, today = run_game(game, prefs, address, "\n".join(script) + "\n")[-3:]
            check(widget(summary, "rankingSubmit").get("visible"),
                  "the daily game's summary offers the ranking")
            check(widget(sent, "rankingStatus").get("text") == "Sent: you are 1st today",
                  f"the board ranked the game: {widget(sent, 'rankingStatus')}")
            status, top = board.json("GET", f"/api/v1/daily/{TODAY}/top")
            check(status == 200 and [row["name"] for row in top["scores"]] == ["Ada Lovelace"],
                  f"the board keeps it under the trimmed name: {top}")
            score = top["scores"][0]["score"]
            check(widget(today, "recordScore1").get("text") == str(score) and
                  widget(today, "recordDate1").get("text") == "Ada Lovelace",
                  "the top ten's day view shows the board's row")
            check(widget(today, "recordsStatus").get("text") == "You are 1st of 1 today",
                  f"and the player's place: {widget(today, 'recordsStatus')}")
        finally:
            board.stop()

        # The board is away: the next daily game waits in the store.
        script = daily_game_to_its_end() + ["click rankingSubmit", "frames 3", "dump"]
        waited = run_game(game, prefs, address, "\n".join(script) + "\n")[-1]
        check(widget(waited, "rankingStatus").get("text") ==
              "No connection: it will be sent at the next start",
              f"an absent board leaves the game waiting: {widget(waited, 'rankingStatus')}")

        # Back on the same store: the next start sends it, the name asked no more.
        board = Board(board_binary, db)
        try:
            address = f"http://127.0.0.1:{board.port}"
            start = run_game(game, prefs, address, "load Dashboard\nframes 3\ndump\n")[-1]
            check(widget(start, "rankingNote").get("text") == "Sent: you are 1st today",
                  f"the waiting game went at the next start: {widget(start, 'rankingNote')}")
            status, top = board.json("GET", f"/api/v1/daily/{TODAY}/top")
            check(status == 200 and len(top["scores"]) == 1, "one entry per player and day")
        finally:
            board.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
