# Links the game for a web page: fourfall.js and fourfall.wasm, with the assets packed into
# fourfall.data. scripts/web-build puts them beside the page.
set_target_properties(fourfall PROPERTIES SUFFIX ".js")
target_link_options(fourfall PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_fourfall_dump,_fourfall_locate
    -sEXPORTED_RUNTIME_METHODS=ccall
    -lidbfs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/fourfall-pre.js"
    "SHELL:--preload-file ${FOURFALL_ASSET_DIR}@/assets")
set_property(TARGET fourfall APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/fourfall-pre.js)
add_dependencies(fourfall fourfall_assets)
