#!/usr/bin/env python3
"""What the game costs a phone's battery, against yardsticks, in one run:

- CPU share at rest on the home screen (tutorial closed) and on the game screen (a shape
  waiting), with SDL's software renderer and with OpenGL, against a bare SDL2 window at rest;
- resident memory of the same, against the bare window with the same renderer;
- time from start to the first drawn home screen (software), against the bare window program;
- memory of the headless autoplay: how much it grows per game;
- the size of the music file and, when the browser build is there, of the page's download.

Each program runs in an Xvfb of its own (Xvfb -displayfd) with SDL_AUDIODRIVER=dummy; the
programs take turns (bare window, home, game, then again), ROUNDS times, and each figure is the
median of its rounds; the start-up figure also takes in START_ROUNDS more starts of the bare window
and the home screen, in turn. CPU ticks come from /proc/PID/stat over MEASURE seconds after SETTLE
seconds, memory from VmRSS at the end.

    python3 bench/rest_figures.py [BUILD]        # BUILD: build/release by default
"""
import gzip
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROUNDS = 3
# Starting takes tens of milliseconds and moves by several from one start to the next: the
# start-up figure takes in this many more starts of each, stopped at their first frame.
START_ROUNDS = 12
SETTLE = 4.0
MEASURE = 10.0
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
RENDERERS = {
    # No GL library is loaded at all: the picture goes straight to the window system.
    "software": {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"},
    "GL": {"SDL_RENDER_DRIVER": "opengl"},
}


class Xvfb:
    """An X server of its own, on the display number it picks."""

    def __enter__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise SystemExit("Xvfb did not start")
            number += chunk
        os.close(read)
        self.display = ":" + number.decode().strip()
        return self

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait()


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as file:
        fields = file.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def resident_megabytes(pid):
    with open(f"/proc/{pid}/status") as file:
        for line in file:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def start(command, renderer, xvfb, until_first_frame):
    """The program started in `xvfb`, and the milliseconds to its first frame (None if it showed
    none): its log is read for SETTLE seconds, or only until the first frame."""
    env = dict(os.environ, DISPLAY=xvfb.display, SDL_AUDIODRIVER="dummy", **RENDERERS[renderer])
    env.pop("SDL_VIDEODRIVER", None)
    started = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    first_frame = None
    deadline = started + SETTLE
    output = b""
    while time.perf_counter() < deadline and not (until_first_frame and first_frame):
        ready, _, _ = select.select([process.stderr], [], [], 0.05)
        if ready:
            chunk = os.read(process.stderr.fileno(), 65536)
            output += chunk
            if first_frame is None and b"First frame shown" in output:
                first_frame = (time.perf_counter() - started) * 1000
        if process.poll() is not None:
            raise SystemExit(f"{command[0]} ended early:\n{output.decode(errors='replace')}")
    return process, first_frame


def stop(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def first_frame_only(command, renderer):
    """Start-up to the first frame (ms) of a program that is then stopped."""
    with Xvfb() as xvfb:
        process, first_frame = start(command, renderer, xvfb, True)
        stop(process)
        return first_frame


def run_at_rest(command, renderer):
    """Start-up to the first frame (ms), CPU share at rest (%) and resident memory (MB)."""
    with Xvfb() as xvfb:
        process, first_frame = start(command, renderer, xvfb, False)
        # The rest of the log is not read: a program at rest writes none.
        ticks = cpu_ticks(process.pid)
        time.sleep(MEASURE)
        share = (cpu_ticks(process.pid) - ticks) / CLOCK_TICKS / MEASURE * 100
        memory = resident_megabytes(process.pid)
        stop(process)
        return first_frame, share, memory


def headless_growth(game, folder):
    """Kilobytes of peak memory the headless autoplay gains per game."""
    peaks = {}
    for games in (100, 1000):
        process = subprocess.Popen([game, "--headless", "--seed", "3", "--autoplay", str(games)],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   cwd=folder)
        _, status, usage = os.wait4(process.pid, 0)
        if status != 0:
            raise SystemExit("the headless autoplay failed")
        peaks[games] = usage.ru_maxrss
    return (peaks[1000] - peaks[100]) / 900


def page_download(build_web):
    """Bytes the browser downloads, compressed as a server would: None without a web build."""
    if not os.path.isdir(build_web):
        return None
    total = 0
    for name in ("index.html", "fourfall.js", "fourfall.wasm", "fourfall.data"):
        path = os.path.join(build_web, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as file:
            total += len(gzip.compress(file.read(), 9))
    return total


def programs_at_rest(build, folder):
    """The bare window, the home screen and the game screen (a shape waiting), as commands, with
    a store in `folder` whose tutorial has been seen."""
    game = os.path.abspath(os.path.join(build, "fourfall"))
    bare = os.path.abspath(os.path.join(build, "bench", "fourfall_minimal_window"))
    prefs = os.path.join(folder, "prefs.sqlite")
    setup = os.path.join(folder, "setup.script")
    with open(setup, "w") as file:
        file.write("pref-int firstRun 0\n")  # the tutorial has been seen
    subprocess.run([game, "--headless", "--prefs", prefs, "--script", setup], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game_screen = os.path.join(folder, "game.script")
    with open(game_screen, "w") as file:
        # A shape waits; then the player's own loop, as without a script, until it is stopped.
        file.write("load Game\nidle\nplay\n")
    return {
        "bare": [bare, "--stay"],
        # --verbose: the line that says the first frame is shown.
        "home": [game, "--verbose", "--seed", "1", "--prefs", prefs],
        "game": [game, "--seed", "1", "--prefs", prefs, "--script", game_screen],
    }


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    game = os.path.abspath(os.path.join(build, "fourfall"))
    with tempfile.TemporaryDirectory() as folder:
        programs = programs_at_rest(build, folder)
        figures = {}
        for round_number in range(ROUNDS):
            for renderer in RENDERERS:
                for name, command in programs.items():
                    print(f"round {round_number + 1}/{ROUNDS}: {name}, {renderer}", file=sys.stderr)
                    figures.setdefault((name, renderer), []).append(run_at_rest(command, renderer))
        print(f"{START_ROUNDS} more starts of the bare window and the home screen", file=sys.stderr)
        for _ in range(START_ROUNDS):
            for name in ("bare", "home"):
                first_frame = first_frame_only(programs[name], "software")
                figures[(name, "software")].append((first_frame, None, None))
        growth = headless_growth(game, folder)

    def median(name, renderer, index):
        values = [run[index] for run in figures[(name, renderer)] if run[index] is not None]
        return statistics.median(values) if values else float("nan")

    rows = []
    # CPU share against the bare window's, in points; memory against its, as a ratio.
    for index, figure, unit, budget in ((1, "CPU at rest", "%", "at most 2 %"),
                                        (2, "memory", "MB", "at most +25 MB")):
        for renderer in RENDERERS:
            yard = median("bare", renderer, index)
            for name, screen in (("home", "home screen"), ("game", "game screen")):
                value = median(name, renderer, index)
                ratio = (f"{value - yard:+.1f} points" if unit == "%"
                         else f"{value / yard:.2f} x ({value - yard:+.1f} MB)")
                rows.append((f"{figure}, {screen}, {renderer}", f"{value:.1f} {unit}",
                             f"bare window: {yard:.1f} {unit}", ratio, budget))
    yard = median("bare", "software", 0)
    value = median("home", "software", 0)
    rows.append(("start to the first drawn home screen, software", f"{value:.0f} ms",
                 f"bare window: {yard:.0f} ms", f"{value / yard:.2f} x", "at most 1.5 x"))
    rows.append(("headless autoplay memory", f"{growth:+.2f} kB per game", "flat", "", "flat"))
    sounds = os.path.join(build, "assets", "sounds")
    for name in sorted(os.listdir(sounds)):
        size = os.path.getsize(os.path.join(sounds, name))
        rows.append((f"sounds/{name}", f"{size / 1e6:.2f} MB", "", "", ""))
    # scripts/web-build's page, beside the build folders.
    download = page_download(os.path.join(os.path.dirname(os.path.abspath(build)), "..",
                                          "build-web"))
    if download is not None:
        rows.append(("the page's download, compressed", f"{download / 1e6:.2f} MB", "", "",
                     "at most 2 MB"))

    headings = ("figure", "Fourfall", "yardstick", "ratio", "budget")
    widths = [max(len(row[i]) for row in rows + [headings]) for i in range(len(headings))]
    for row in [headings] + rows:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())


if __name__ == "__main__":
    main()
