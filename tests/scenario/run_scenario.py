#!/usr/bin/env python3
"""Runs one scenario script through the game's runner and checks the facts it expects.

A scenario is a runner script with two kinds of special comments:
  #! ARGS     extra command-line arguments (for example: #! --seed 5)
  #? EXPR     a Python expression that must hold; `d` is the list of dumps (parsed JSON),
              `exit` the exit status and `stderr` the error output.
"""
import json
import subprocess
import sys


def main():
    # The game's command line: its path, after the emulator that runs it in a cross build.
    *game, script = sys.argv[1:]
    args, checks = [], []
    with open(script, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.startswith("#!"):
                args += line[2:].split()
            elif line.startswith("#?"):
                checks.append((number, line[2:].strip()))
    if not any(a == "--seed" for a in args):
        args += ["--seed", "1"]
    run = subprocess.run([*game, "--headless", *args, "--script", script],
                         capture_output=True, text=True, timeout=600)
    dumps = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    env = {"d": dumps, "exit": run.returncode, "stderr": run.stderr}
    failed = 0
    for number, check in checks:
        try:
            ok = eval(check, dict(env))
        except Exception as error:  # a missing member is a failed check, reported as such
            ok = False
            check += f"  ({type(error).__name__}: {error})"
        if not ok:
            failed += 1
            print(f"{script}:{number}: expected {check}")
    if failed:
        print("exit status:", run.returncode)
        print("stderr:", run.stderr[-2000:])
        for i, dump in enumerate(dumps):
            game = dump.get("game", {})
            print(f"dump {i}: screen {dump.get('screen')} state {game.get('stateName')} "
                  f"score {game.get('score')} bar {game.get('barCount')}")
            for row in game.get("board", []):
                print("   ", "".join("." if c < 0 else "RYPBGK"[c] for c in row))
        return 1
    print(f"{script}: {len(checks)} checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
