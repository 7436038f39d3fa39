# What `cmake --install` puts where on a Linux desktop: the game in bin/, its assets in
# share/fourfall/ (found by the game relative to its binary), the menu entry, the icons in the
# hicolor theme, the software centre's metainfo, the manual page and the package's documents.
include(GNUInstallDirs)

set(FOURFALL_APP_ID example.fourfall.Fourfall)
set(FOURFALL_HOMEPAGE "https://fourfall.example/" CACHE STRING "The game's home page")
set(FOURFALL_SCREENSHOT_URL "${FOURFALL_HOMEPAGE}screenshots/" CACHE STRING
    "Where the software centre finds the README's screenshots")
set(FOURFALL_MAINTAINER "The Fourfall developers <developers@fourfall.example>" CACHE STRING
    "Who answers for the package")
set(FOURFALL_INSTALL_ASSETS ${CMAKE_INSTALL_DATADIR}/fourfall)

file(RELATIVE_PATH FOURFALL_ASSETS_FROM_BINARY ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${FOURFALL_INSTALL_ASSETS})
target_compile_definitions(fourfall_engine PRIVATE FOURFALL_INSTALLED_ASSETS="${FOURFALL_ASSETS_FROM_BINARY}")

install(TARGETS fourfall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The fonts are linked to the system's copy (fonts-dejavu-core), which the build took them from,
# by a path relative to the folder they are installed in.
install(DIRECTORY ${FOURFALL_ASSET_DIR}/ DESTINATION ${FOURFALL_INSTALL_ASSETS}
        PATTERN fonts EXCLUDE)
foreach(font IN LISTS FOURFALL_FONTS)
    get_filename_component(name ${font} NAME)
    install(CODE "
        set(folder \"\${CMAKE_INSTALL_PREFIX}/${FOURFALL_INSTALL_ASSETS}/fonts\")
        file(RELATIVE_PATH target \"\${folder}\" ${font})
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${folder}\")
        message(STATUS \"Installing: \$ENV{DESTDIR}\${folder}/${name} -> \${target}\")
        file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${folder}/${name}\" SYMBOLIC)")
endforeach()

install(FILES linux/${FOURFALL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 48 64 128 192 256 512)
    install(FILES ${FOURFALL_ICON_DIR}/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME fourfall.png)
endforeach()

# The metainfo's screenshots are the README's English ones, with the README's descriptions.
set(FOURFALL_METAINFO_SCREENSHOTS "")
set(kind " type=\"default\"")
file(STRINGS ${PROJECT_SOURCE_DIR}/README.md images ENCODING UTF-8
     REGEX "<img src=\"docs/screenshots/[^/\"]+\"")
foreach(image IN LISTS images)
    string(REGEX REPLACE ".*src=\"docs/screenshots/([^\"]+)\".*alt=\"([^\"]*)\".*" "\\1;\\2" parts "${image}")
    list(GET parts 0 file)
    list(GET parts 1 caption)
    string(APPEND FOURFALL_METAINFO_SCREENSHOTS
           "    <screenshot${kind}>\n"
           "      <caption>${caption}</caption>\n"
           "      <image>${FOURFALL_SCREENSHOT_URL}${file}</image>\n"
           "    </screenshot>\n")
    set(kind "")
endforeach()
set(FOURFALL_METAINFO ${CMAKE_BINARY_DIR}/linux/${FOURFALL_APP_ID}.metainfo.xml)
configure_file(linux/${FOURFALL_APP_ID}.metainfo.xml.in ${FOURFALL_METAINFO} @ONLY)
install(FILES ${FOURFALL_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the Debian changelog, compressed as Debian wants them: no name or time
# in the gzip header, so that the same sources make the same package.
configure_file(linux/fourfall.6 ${CMAKE_BINARY_DIR}/linux/fourfall.6 @ONLY)
configure_file(linux/changelog.in ${CMAKE_BINARY_DIR}/linux/changelog @ONLY)
configure_file(linux/copyright ${CMAKE_BINARY_DIR}/linux/copyright @ONLY)
find_program(FOURFALL_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/linux/fourfall.6.gz ${CMAKE_BINARY_DIR}/linux/changelog.gz
    COMMAND ${FOURFALL_GZIP} -9nf -k linux/fourfall.6 linux/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/linux/fourfall.6 ${CMAKE_BINARY_DIR}/linux/changelog
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Compressing the manual page and the changelog")
add_custom_target(fourfall_documents ALL DEPENDS ${CMAKE_BINARY_DIR}/linux/fourfall.6.gz
                                                 ${CMAKE_BINARY_DIR}/linux/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/linux/fourfall.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/linux/changelog.gz ${CMAKE_BINARY_DIR}/linux/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/fourfall)
