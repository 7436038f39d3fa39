#!/usr/bin/env bash
# Prepares android/ for a build from source trees the developer already has: copies SDL's Java
# activity from an SDL 2.26 source tree into app/src/main/java/org/libsdl/app/ and links every
# native library's source tree into android/deps/, where the native build looks for them.
# Nothing is downloaded, and none of it is committed (see .gitignore).
set -euo pipefail

usage() {
    cat >&2 <<'EOF'
usage: android/fetch-sdl.sh --sdl DIR --ttf DIR \
                            --pugixml DIR --sqlite DIR --json DIR [--stb DIR]
  --sdl      SDL 2.26.x source release (has android-project/ and include/SDL_version.h)
  --ttf      SDL_ttf 2.20.x source release, with its external/ folder
  --pugixml  pugixml source (has src/pugixml.cpp)
  --sqlite   SQLite amalgamation folder (has sqlite3.c and sqlite3.h)
  --json     nlohmann/json source (has single_include/nlohmann/json.hpp)
  --stb      folder with stb_image.h, stb_image_write.h and stb_vorbis.h (default: Debian's
             libstb-dev, /usr/include/stb)
EOF
    exit 2
}

here=$(cd "$(dirname "$0")" && pwd)
declare -A tree=([stb]=/usr/include/stb)
while [ $# -gt 0 ]; do
    case "$1" in
        --sdl | --ttf | --pugixml | --sqlite | --json | --stb)
            [ $# -ge 2 ] || usage
            tree[${1#--}]=$2
            shift 2
            ;;
        *) usage ;;
    esac
done

# Each tree by the name the native build expects, and a file that shows it is the right one.
declare -A link=([sdl]=SDL2 [ttf]=SDL2_ttf [pugixml]=pugixml [sqlite]=sqlite
                 [json]=nlohmann_json [stb]=stb)
declare -A marker=([sdl]=include/SDL_version.h [ttf]=SDL_ttf.h
                   [pugixml]=src/pugixml.cpp [sqlite]=sqlite3.c
                   [json]=single_include/nlohmann/json.hpp [stb]=stb_vorbis.h)

for name in sdl ttf pugixml sqlite json stb; do
    dir=${tree[$name]:-}
    if [ -z "$dir" ]; then
        echo "fetch-sdl.sh: --$name is missing" >&2
        usage
    fi
    if [ ! -f "$dir/${marker[$name]}" ]; then
        echo "fetch-sdl.sh: $dir has no ${marker[$name]}; is it the right source tree for --$name?" >&2
        exit 1
    fi
done

sdl=${tree[sdl]}
minor=$(sed -nE 's/^#define SDL_MINOR_VERSION[[:space:]]+([0-9]+).*/\1/p' "$sdl/include/SDL_version.h")
if [ "$minor" != 26 ]; then
    echo "fetch-sdl.sh: $sdl is SDL 2.$minor; the game is built against SDL 2.26" >&2
    exit 1
fi
java_dir=$sdl/android-project/app/src/main/java/org/libsdl/app
if ! ls "$java_dir"/*.java >/dev/null 2>&1; then
    echo "fetch-sdl.sh: $java_dir has no Java files; use SDL's source release, which has android-project/" >&2
    exit 1
fi

target=$here/app/src/main/java/org/libsdl/app
rm -rf "$target"
mkdir -p "$target"
cp "$java_dir"/*.java "$target"/
echo "Copied $(ls "$target" | wc -l) Java files of SDL into ${target#"$here"/}"

mkdir -p "$here/deps"
for name in sdl ttf pugixml sqlite json stb; do
    ln -sfn "$(cd "${tree[$name]}" && pwd)" "$here/deps/${link[$name]}"
    echo "Linked deps/${link[$name]} -> ${tree[$name]}"
done
