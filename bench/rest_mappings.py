#!/usr/bin/env python3
"""Where the game's resident memory at rest goes, beside the bare window's: resident kilobytes
of each mapping (a library, the heap, anonymous memory) in the bare SDL2 window, the home screen
and the game screen, with the given renderer, and what the screens hold more than the window.
One run each, as rest_figures.py starts them; the figures of a shared library move by a few
hundred kilobytes from run to run (the kernel maps pages around those touched when they are
cached).

    python3 bench/rest_mappings.py [BUILD] [software|GL]    # build/release and GL by default
"""
import collections
import os
import signal
import subprocess
import sys
import tempfile
import time

from rest_figures import MEASURE, RENDERERS, SETTLE, Xvfb, programs_at_rest

SHOWN_KB = 150  # smaller differences are left out


def resident_kilobytes_by_mapping(pid):
    sizes = collections.Counter()
    name = None
    with open(f"/proc/{pid}/smaps") as file:
        for line in file:
            fields = line.split()
            if "-" not in fields[0]:  # a figure of the mapping above
                if fields[0] == "Rss:":
                    sizes[name] += int(fields[1])
                continue
            # An address range, then its permissions, offset, device, inode and path.
            name = os.path.basename(fields[5]) if len(fields) > 5 else "[anonymous]"
    return sizes


def at_rest(command, renderer):
    with Xvfb() as xvfb:
        env = dict(os.environ, DISPLAY=xvfb.display, SDL_AUDIODRIVER="dummy", **RENDERERS[renderer])
        env.pop("SDL_VIDEODRIVER", None)
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        time.sleep(SETTLE + MEASURE)
        if process.poll() is not None:
            raise SystemExit(f"{command[0]} ended early")
        sizes = resident_kilobytes_by_mapping(process.pid)
        process.send_signal(signal.SIGTERM)
        process.wait()
        return sizes


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    renderer = sys.argv[2] if len(sys.argv) > 2 else "GL"
    with tempfile.TemporaryDirectory() as folder:
        runs = {}
        for name, command in programs_at_rest(build, folder).items():
            print(f"{name}, {renderer}", file=sys.stderr)
            runs[name] = at_rest(command, renderer)
    bare_sizes = runs["bare"]
    names = set().union(*runs.values())
    rows = [(runs["home"][n] - bare_sizes[n], runs["game"][n] - bare_sizes[n], n) for n in names]
    print(f"{'bare KB':>8} {'home +KB':>8} {'game +KB':>8}  mapping")
    print(f"{sum(bare_sizes.values()):8d} {sum(r[0] for r in rows):+8d} "
          f"{sum(r[1] for r in rows):+8d}  all")
    for home, game_more, name in sorted(rows, key=lambda row: -row[1]):
        if max(abs(home), abs(game_more)) >= SHOWN_KB:
            print(f"{bare_sizes[name]:8d} {home:+8d} {game_more:+8d}  {name}")


if __name__ == "__main__":
    main()
