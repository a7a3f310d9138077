# Cross-building the 64-bit Windows program with Debian's mingw-w64, and running its tests under
# Wine. The posix-thread variants of the compilers give the standard library its threads.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PLINKETS_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PLINKETS_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PLINKETS_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PLINKETS_MINGW_TRIPLE}-windres)

# Headers and libraries come from the mingw-w64 tree only; programs run during the build are the
# build machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/${PLINKETS_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wine runs the cross-built tests. Debian's wine wrapper starts its 64-bit loader (package
# wine64) for a 64-bit program; the build adds the Wine prefix and the debug settings around it
# (cmake/windows.cmake).
find_program(PLINKETS_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PLINKETS_WINE})
