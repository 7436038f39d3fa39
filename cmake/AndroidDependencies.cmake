# Android has no system packages to link: every library is built here from the source trees
# that android/fetch-sdl.sh linked into android/deps/. Defines the same targets as the desktop
# build (fourfall_sdl, pugixml::pugixml, SQLite::SQLite3, nlohmann_json::nlohmann_json).
set(FOURFALL_ANDROID_DEPS ${CMAKE_SOURCE_DIR}/android/deps CACHE PATH
    "Folder with the source trees of SDL2, SDL2_ttf, pugixml, sqlite, nlohmann_json and stb's headers")
foreach(tree SDL2 SDL2_ttf pugixml sqlite nlohmann_json stb)
    if(NOT EXISTS ${FOURFALL_ANDROID_DEPS}/${tree})
        message(FATAL_ERROR "${FOURFALL_ANDROID_DEPS}/${tree} is missing: run android/fetch-sdl.sh "
                            "with the source trees (docs/android.md)")
    endif()
endforeach()
set(deps ${FOURFALL_ANDROID_DEPS})

# The store page of the game, when the Gradle build does not pass one.
set(FOURFALL_RATE_URL "market://details?id=org.fourfall.game" CACHE STRING "Address of the rating link")

# SDL and its companions are shared libraries (libSDL2.so, libSDL2_ttf.so, ...) that the
# activity loads before libmain.so; the companions link only to a shared SDL. Only the formats
# the game reads are built.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${deps}/SDL2 ${CMAKE_BINARY_DIR}/deps/SDL2)

set(BUILD_SHARED_LIBS ON)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_INSTALL OFF CACHE BOOL "" FORCE)
add_subdirectory(${deps}/SDL2_ttf ${CMAKE_BINARY_DIR}/deps/SDL2_ttf)

unset(BUILD_SHARED_LIBS)

add_library(fourfall_sdl INTERFACE)
target_link_libraries(fourfall_sdl INTERFACE SDL2::SDL2 SDL2_ttf::SDL2_ttf)
# The pictures are read with stb_image, the screenshots written with stb_image_write and the
# sounds decoded with stb_vorbis: headers only, from the folder fetch-sdl.sh linked (Debian's
# libstb-dev unless told otherwise).
set(STB_INCLUDE_DIR ${deps}/stb)

add_library(pugixml STATIC ${deps}/pugixml/src/pugixml.cpp)
target_include_directories(pugixml PUBLIC ${deps}/pugixml/src)
add_library(pugixml::pugixml ALIAS pugixml)

add_library(fourfall_sqlite3 STATIC ${deps}/sqlite/sqlite3.c)
target_include_directories(fourfall_sqlite3 PUBLIC ${deps}/sqlite)
target_compile_definitions(fourfall_sqlite3 PRIVATE SQLITE_OMIT_LOAD_EXTENSION SQLITE_THREADSAFE=1)
add_library(SQLite::SQLite3 ALIAS fourfall_sqlite3)

add_library(fourfall_json INTERFACE)
target_include_directories(fourfall_json INTERFACE ${deps}/nlohmann_json/single_include)
add_library(nlohmann_json::nlohmann_json ALIAS fourfall_json)
