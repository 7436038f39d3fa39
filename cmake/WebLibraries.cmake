# The browser build's libraries: static WebAssembly builds made by scripts/web-deps, found
# through CMAKE_PREFIX_PATH and CMAKE_FIND_ROOT_PATH. Defines the same targets as the desktop
# build (fourfall_sdl, pugixml::pugixml, SQLite::SQLite3, nlohmann_json::nlohmann_json).
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
add_library(fourfall_sdl INTERFACE)
target_link_libraries(fourfall_sdl INTERFACE SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static)
# The pictures are read with stb_image and the sounds with stb_vorbis, headers only: Debian's
# libstb-dev serves as it is, its own folder alone (the rest of /usr/include is this machine's,
# not the page's).
find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include PATH_SUFFIXES stb NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
find_package(pugixml REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

# The game catches a few failures itself; WebAssembly's own exceptions keep that working.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Emscripten's own SDL 1 stays out of the way of these libraries.
add_compile_options(-sUSE_SDL=0)
add_link_options(-sUSE_SDL=0)
