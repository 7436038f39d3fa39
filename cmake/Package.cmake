# `make package`: a Debian package of what cmake/Install.cmake installs, made by CPack. Its
# dependencies are the runtime libraries the game links (found by dpkg-shlibdeps) and the fonts
# package that the installed fonts link to.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fourfall)
set(CPACK_PACKAGE_VENDOR "The Fourfall developers")
set(CPACK_PACKAGE_CONTACT "${FOURFALL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-ball puzzle game for touch screens")
set(CPACK_PACKAGE_DESCRIPTION "\
A shape of one to three coloured balls waits above a board of ten rows by eight
columns: drag it sideways, let go, and the balls fall. Four or more touching
balls of one colour explode and score, and chains multiply the points. Gold
earned from the score buys four power-ups, and a game left for the home screen
is kept until it is played on.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FOURFALL_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)
