# The source release, the source preset's whole build: plinkets-<version>.tar.xz of the tree at
# the commit, with its sha256 beside it, in the build folder. A distribution builds from it (it
# holds no build output and no VCS files) and points its watch file at where it is published.
# Two clones of one commit make it byte for byte the same: cmake/sourcetarball.cmake says how.
#
# The tarball is of the commit, not of the work tree: changes not yet committed are not in it.
# It is made anew at every build, since the commit may have changed.

find_package(Git REQUIRED)
find_program(PLINKETS_XZ xz REQUIRED)
execute_process(
    COMMAND "${GIT_EXECUTABLE}" rev-parse --verify --quiet HEAD
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    OUTPUT_QUIET ERROR_QUIET
    RESULT_VARIABLE plinkets_no_commit)
if(plinkets_no_commit)
    message(FATAL_ERROR "The source release is made from a git checkout's commit, and "
                        "${PROJECT_SOURCE_DIR} is none")
endif()

set(plinkets_release_name ${PROJECT_NAME}-${PROJECT_VERSION})
add_custom_target(plinkets_source_release ALL
    COMMAND "${CMAKE_COMMAND}" -DGIT=${GIT_EXECUTABLE} -DXZ=${PLINKETS_XZ}
            -DSOURCE=${PROJECT_SOURCE_DIR} -DNAME=${plinkets_release_name}
            -DOUTPUT=${PROJECT_BINARY_DIR}/${plinkets_release_name}.tar.xz
            -P "${PROJECT_SOURCE_DIR}/cmake/sourcetarball.cmake"
    BYPRODUCTS ${PROJECT_BINARY_DIR}/${plinkets_release_name}.tar.xz
               ${PROJECT_BINARY_DIR}/${plinkets_release_name}.tar.xz.sha256
    COMMENT "Making the source release ${plinkets_release_name}.tar.xz of the commit"
    VERBATIM)
