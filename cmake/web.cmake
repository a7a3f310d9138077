# The browser build, compiled to WebAssembly by Debian's emscripten: the rules, the shared window
# logic and their tests under node, and the page in web/. Qt, the picture generator, the
# benchmarks and the Debian package belong to the Linux build.

# node runs every compiled program: the tests, and the build's own helper that writes the
# design's facts into the page's static files.
find_program(PLINKETS_NODE NAMES node nodejs REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PLINKETS_NODE})

if(PLINKETS_BUILD_TESTS)
    enable_testing()

    # GoogleTest from the sources Debian's googletest package ships, built to wasm with the tests.
    # The page has one thread, and so do its tests.
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    set(PLINKETS_GOOGLETEST_SOURCE /usr/src/googletest/googletest
        CACHE PATH "GoogleTest's sources, built for the wasm tests")
    add_subdirectory(${PLINKETS_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest
                     EXCLUDE_FROM_ALL SYSTEM)
    include(GoogleTest)
endif()

# The link options of a program that node runs (the tests and the build's facts helper): its
# wasm compiled at once from the file beside it, since node's fetch() cannot read the .wasm by its
# path, and its exit status that of main.
set(PLINKETS_NODE_PROGRAM_OPTIONS -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node)

add_subdirectory(game)
add_subdirectory(midend)
add_subdirectory(web)

if(PLINKETS_BUILD_TESTS)
    # Every test program runs under node; the page's own program above does not.
    add_link_options(${PLINKETS_NODE_PROGRAM_OPTIONS})
    add_subdirectory(tests/support)
    add_subdirectory(tests)
endif()

# The zip of the site with its licence and a README (web/CMakeLists.txt), to unpack and serve as
# it is.
include(${PROJECT_SOURCE_DIR}/cmake/releasezip.cmake)
plinkets_release_zip(web)
