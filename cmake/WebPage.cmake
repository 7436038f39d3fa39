# Links the game for a web page: fourfall.js and fourfall.wasm, with the finished assets that
# scripts/web-build prepared and passed as FOURFALL_HOST_ASSETS packed into fourfall.data.
file(GLOB_RECURSE FOURFALL_WEB_ASSET_FILES CONFIGURE_DEPENDS ${FOURFALL_HOST_ASSETS}/*)

set_target_properties(fourfall PROPERTIES SUFFIX ".js")
target_link_options(fourfall PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_fourfall_dump,_fourfall_locate,_fourfall_boxes,_fourfall_vibrate,_fourfall_share,_fourfall_type,_fourfall_backspace
    -sEXPORTED_RUNTIME_METHODS=ccall
    # What SDL2 asks of the JavaScript runtime, as Emscripten's own SDL2 port would add it (in a
    # file: the names start with a dollar sign, which no shell may see).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-runtime.json
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/fourfall-store.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/fourfall-pre.js"
    "SHELL:--preload-file ${FOURFALL_HOST_ASSETS}@/assets")
set_property(TARGET fourfall APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/fourfall-store.js
                                                          ${CMAKE_SOURCE_DIR}/web/fourfall-pre.js
                                                          ${CMAKE_SOURCE_DIR}/web/sdl-runtime.json
                                                          ${FOURFALL_WEB_ASSET_FILES})
