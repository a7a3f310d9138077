# The Windows build, cross-compiled with mingw-w64 (cmake/mingw-w64-x86_64.cmake): the rules,
# their tests under Wine, and the Win32 program in win32/. Qt, the picture generator, the
# benchmarks and the Debian package belong to the Linux build.

# Every program links libstdc++, libgcc and winpthread into itself, so plinkets.exe needs no
# DLL beyond those every Windows has, and the tests run under Wine without a DLL search path.
add_link_options(-static)
# The wide-character Windows API throughout, and no min and max macros to hide std::min and
# std::max.
add_compile_definitions(UNICODE _UNICODE NOMINMAX)

if(PLINKETS_BUILD_TESTS)
    enable_testing()

    # GoogleTest from the sources Debian's googletest package ships, built for Windows with the
    # tests (it names its targets GTest::gtest and GTest::gtest_main itself). Its headers count
    # as system headers, so our warnings do not apply to them.
    set(PLINKETS_GOOGLETEST_SOURCE /usr/src/googletest/googletest
        CACHE PATH "GoogleTest's sources, built for the Windows tests")
    add_subdirectory(${PLINKETS_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest
                     EXCLUDE_FROM_ALL SYSTEM)
    include(GoogleTest)

    # The tests run in a Wine prefix of their own in the build folder, made once by the build.
    # Wine's null graphics driver draws windows in memory, so no test needs a display;
    # PLINKETS_WINE_GRAPHICS=x11 shows them on $DISPLAY instead (an Xvfb, for instance).
    set(PLINKETS_WINE_GRAPHICS null CACHE STRING "Wine's graphics driver for the tests")
    find_program(PLINKETS_WINESERVER wineserver REQUIRED)
    set(PLINKETS_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix)
    add_custom_command(
        OUTPUT ${PROJECT_BINARY_DIR}/wineprefix.stamp
        COMMAND ${CMAKE_COMMAND} -DWINE=${PLINKETS_WINE} -DWINESERVER=${PLINKETS_WINESERVER}
                -DPREFIX=${PLINKETS_WINEPREFIX} -DGRAPHICS=${PLINKETS_WINE_GRAPHICS}
                -DSTAMP=${PROJECT_BINARY_DIR}/wineprefix.stamp
                -P ${PROJECT_SOURCE_DIR}/cmake/wineprefix.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/cmake/wineprefix.cmake
        COMMENT "Making the Wine prefix for the tests"
        VERBATIM)
    add_custom_target(plinkets_wineprefix ALL DEPENDS ${PROJECT_BINARY_DIR}/wineprefix.stamp)

    # Every cross-built program runs under Wine in that prefix, quietly (cmake/wine-run.sh).
    set(CMAKE_CROSSCOMPILING_EMULATOR sh ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh
        ${PLINKETS_WINEPREFIX} ${PLINKETS_WINE} ${PLINKETS_WINESERVER})
endif()

add_subdirectory(game)
add_subdirectory(midend)
add_subdirectory(win32)

if(PLINKETS_BUILD_TESTS)
    add_subdirectory(tests/support)
    add_subdirectory(tests)
    # The window's click benchmark, which runs under Wine as the tests do.
    add_subdirectory(win32/bench)
endif()

# The zip of the program, its licence and its README (win32/CMakeLists.txt), in which the program
# carries no time of its build.
include(${PROJECT_SOURCE_DIR}/cmake/releasezip.cmake)
plinkets_release_zip(win64)
