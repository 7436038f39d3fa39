#!/usr/bin/env python3
"""Start-up to the first drawn frame, and peak memory, of the game against a minimal SDL2
program that opens a window and draws one frame. Run it on a display, for instance:

    SDL_RENDER_DRIVER=software tests/e2e/xvfb_run.py --screen "0 1920x1080x24" -- \\
        python3 bench/window_startup.py build/release

Each program runs several times; the figures are the median wall time from start to exit and
the largest resident memory.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 10


def measure(command):
    times, peaks = [], []
    for _ in range(RUNS):
        start = time.perf_counter()
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
        times.append(time.perf_counter() - start)
        peaks.append(usage.ru_maxrss)
        if status != 0:
            raise SystemExit(f"{command[0]} failed with status {status}")
    return statistics.median(times) * 1000, max(peaks) / 1024


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    with tempfile.TemporaryDirectory() as folder:
        def game(first_screen):
            script = os.path.join(folder, first_screen + ".script")
            with open(script, "w") as file:
                file.write(f"load {first_screen}\n")
            prefs = os.path.join(folder, "prefs.sqlite")
            return [os.path.join(build, "fourfall"), "--seed", "1", "--prefs", prefs,
                    "--script", script]

        rows = [("minimal SDL2 window", [os.path.join(build, "bench", "fourfall_minimal_window")]),
                ("fourfall, home screen", game("Dashboard")),
                ("fourfall, game screen", game("Game"))]
        print(f"{'program':28} {'start to exit':>14} {'peak memory':>12}")
        for name, command in rows:
            milliseconds, megabytes = measure(command)
            print(f"{name:28} {milliseconds:11.1f} ms {megabytes:9.1f} MB")


if __name__ == "__main__":
    main()
