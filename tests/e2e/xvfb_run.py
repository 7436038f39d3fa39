#!/usr/bin/env python3
"""Runs a command under an X server of its own.

    xvfb_run.py [--screen "0 1920x1080x24"] -- COMMAND [ARGS...]

Xvfb picks a free display number itself and writes it on a pipe once it accepts connections
(-displayfd), so that runs started side by side never race for one display, and the command
starts only when its display is ready. The server never resets (-noreset): a reset, when its last
client goes, refuses connections for a moment, and a test that opens its next window then finds no
display. Exits with the command's status.
"""
import argparse
import os
import select
import subprocess
import sys

START_SECONDS = 30


def start_xvfb(screen):
    """Starts Xvfb; returns the process and its display (":N")."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset",
         "-screen", *screen.split()],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb", buffering=0) as pipe:
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([pipe], [], [], START_SECONDS)
            chunk = pipe.read(16) if ready else b""
            if not chunk:
                server.kill()
                message = server.stderr.read().decode(errors="replace")[-2000:]
                raise RuntimeError(f"Xvfb did not start: {message}")
            number += chunk
    return server, ":" + number.decode().strip()


def run(command, screen="0 1920x1080x24", **options):
    """Runs `command` (subprocess.run's arguments) on a display of its own."""
    server, display = start_xvfb(screen)
    try:
        env = dict(options.pop("env", os.environ), DISPLAY=display)
        return subprocess.run(command, env=env, **options)
    finally:
        server.terminate()
        server.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--screen", default="0 1920x1080x24")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no command")
    return run(command, args.screen).returncode


if __name__ == "__main__":
    sys.exit(main())
