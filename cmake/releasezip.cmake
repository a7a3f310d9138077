# The zip that the Windows and the web builds hand out, plinkets-<version>-<kind>.zip:
# `cpack -G ZIP` in the build folder, or the workflow preset, writes it there. Its files lie in
# one folder of the zip's name, so that unpacking it anywhere keeps them together, and two
# clones of one commit give the same zip byte for byte, whoever makes it (cmake/ziprepack.cmake
# dates and orders its entries and leaves out their owner).
# Usage: plinkets_release_zip(KIND), after the install rules of what the zip holds.
macro(plinkets_release_zip kind)
    include(${PROJECT_SOURCE_DIR}/cmake/sourcedate.cmake)
    find_program(PLINKETS_ZIP zip REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
    set(CPACK_PACKAGE_VENDOR "${PLINKETS_VENDOR}")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PLINKETS_SUMMARY}")
    set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-${kind}")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
    set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/ziprepack.cmake)
    set(CPACK_PLINKETS_CMAKE ${CMAKE_COMMAND})
    set(CPACK_PLINKETS_ZIP ${PLINKETS_ZIP})
    set(CPACK_PLINKETS_SOURCE_DATE_EPOCH ${PLINKETS_SOURCE_DATE_EPOCH})
    include(CPack)
endmacro()
