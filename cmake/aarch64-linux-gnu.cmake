# Cross build for 64-bit Arm Linux with Debian's aarch64-linux-gnu toolchain. Libraries come
# from Debian's arm64 multiarch packages; programs run under qemu-aarch64, so ctest works as
# it does on the build machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Search the arm64 folders for libraries and packages, never the build machine's.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

find_program(FOURFALL_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${FOURFALL_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)

# Linked statically: qemu-aarch64 7.2 hangs when a dynamically linked program starts its first
# thread (the store's writer), while a static one runs it as a phone would.
set(FOURFALL_STATIC ON)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
