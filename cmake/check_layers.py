#!/usr/bin/env python3
"""Fails when a file under src/ includes a header of a layer above its own, or SDL outside the
window and browser backends. The layers, lowest first, and what each may include besides itself:

    platform (the engine, with platform/ui)    nothing else
    platform/headless                          the engine
    platform/sdl                               the engine, the headless backend (its audio clock)
    platform/web                               the engine
    game (the model)                           conf/'s headers, and platform/Random.h alone
                                               of the engine (a library of its own: a game the
                                               model replays draws what the scene drew)
    manager conf util ui (the scene side)      each other, the model, the engine
    screens                                    the scene side, the model, the engine
    app                                        everything
    server (the ranking service)               the model only

Usage: check_layers.py SRC_DIR
"""
import pathlib
import re
import sys

SCENE = {"manager", "conf", "util", "ui"}
ENGINE = {"platform", "platform/ui"}
ALLOWED = {
    "platform": ENGINE,
    "platform/headless": ENGINE | {"platform/headless"},
    "platform/sdl": ENGINE | {"platform/headless", "platform/sdl"},
    "platform/web": ENGINE | {"platform/web"},
    "game": {"game", "conf"},
    "scene": SCENE | {"game"} | ENGINE,
    "screens": SCENE | {"screens", "game"} | ENGINE,
    "server": {"server", "game"},
}
# Single engine headers a layer may include although it may not reach the engine's others.
EXCEPTIONS = {"game": {"platform/Random.h"}}
# Backends that reach SDL's headers (the build puts them on no other target's include path).
SDL_USERS = {"platform/sdl", "platform/web"}

QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
ANGLED_SDL = re.compile(r"^\s*#\s*include\s*<(SDL[^>]*)>", re.M)


def layer_of(folder: str) -> str:
    """The layer of a folder under src/ (or of the folder an include names)."""
    if folder == "game" or folder.startswith("game/"):
        return "game"
    if folder in SCENE:
        return "scene"
    if folder in ENGINE:
        return "platform"
    return folder


def main() -> int:
    src = pathlib.Path(sys.argv[1])
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.parent.relative_to(src).as_posix()
        layer = layer_of(folder)
        text = path.read_text(encoding="utf-8")
        allowed = ALLOWED.get(layer)
        for header in QUOTED.findall(text):
            if "/" not in header or allowed is None:
                continue  # a file beside it, or app/, which may include anything
            target = header.rsplit("/", 1)[0]
            if header in EXCEPTIONS.get(layer, set()):
                continue
            if layer_of(target) != layer and target not in allowed:
                faults.append(f"{path}: {folder}/ includes {header}, a layer it may not reach")
        if folder not in SDL_USERS:
            for header in ANGLED_SDL.findall(text):
                faults.append(f"{path}: includes <{header}>, which only the window backend may")
    for fault in faults:
        print(fault)
    print(f"layers: {len(faults)} includes against the layers")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
