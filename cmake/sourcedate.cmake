# Sets PLINKETS_SOURCE_DATE_EPOCH, the time that every file of a release (the .deb, the zips)
# carries, so that two builds of one commit give the same bytes however long apart they were
# made. A value already in the environment wins, as it does for Debian's tools; otherwise it is
# the last commit's time, which every clone of the commit shares; outside a git checkout (the
# source release unpacked) it is the time of this tree's top CMakeLists.txt, which git archive
# dated at the commit like every file in the tarball.

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(PLINKETS_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
elseif(EXISTS "${PROJECT_SOURCE_DIR}/.git")
    find_package(Git REQUIRED)
    execute_process(
        COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        OUTPUT_VARIABLE PLINKETS_SOURCE_DATE_EPOCH
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
else()
    file(TIMESTAMP "${PROJECT_SOURCE_DIR}/CMakeLists.txt" PLINKETS_SOURCE_DATE_EPOCH "%s" UTC)
endif()
if(NOT PLINKETS_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "The release files need SOURCE_DATE_EPOCH, a git checkout or a dated "
                        "source tree to take their time from; got '${PLINKETS_SOURCE_DATE_EPOCH}'")
endif()
message(STATUS "Release files carry the time ${PLINKETS_SOURCE_DATE_EPOCH} (SOURCE_DATE_EPOCH)")
