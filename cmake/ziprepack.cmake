# Run by cpack once it has written a zip (the Windows and the web builds name it in
# CPACK_POST_BUILD_SCRIPTS): writes the zip anew so that its bytes depend on the commit alone.
#
# CPack dates each entry at its file's time in the build folder, which is the time of the build,
# takes each file's mode from the umask of whoever builds, records the builder's user and group
# ids, and orders the entries as the file system lists them. Here Info-ZIP's zip writes the same
# files again with every entry dated at SOURCE_DATE_EPOCH (the commit's time, in
# CPACK_PLINKETS_SOURCE_DATE_EPOCH; in UTC, since a zip's dates are in no time zone and would
# otherwise follow the builder's), the program with mode 755 and every other file 644, in the
# order of their names, and nothing else of the files (-X: no owner, no further times). The zip
# holds files only: their folder, the release's, is made by unpacking them.

foreach(zip IN LISTS CPACK_PACKAGE_FILES)
    set(tree "${zip}.tree")
    file(REMOVE_RECURSE "${tree}")
    file(MAKE_DIRECTORY "${tree}")
    execute_process(COMMAND "${CPACK_PLINKETS_CMAKE}" -E tar xf "${zip}"
                    WORKING_DIRECTORY "${tree}" COMMAND_ERROR_IS_FATAL ANY)

    file(GLOB_RECURSE entries RELATIVE "${tree}" "${tree}/*")
    list(SORT entries)
    foreach(entry IN LISTS entries)
        set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        if(entry MATCHES "\\.exe$")
            list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
        endif()
        file(CHMOD "${tree}/${entry}" FILE_PERMISSIONS ${mode})
    endforeach()
    execute_process(COMMAND touch -d "@${CPACK_PLINKETS_SOURCE_DATE_EPOCH}" ${entries}
                    WORKING_DIRECTORY "${tree}" COMMAND_ERROR_IS_FATAL ANY)
    list(JOIN entries "\n" listing)
    file(WRITE "${tree}.list" "${listing}\n")

    file(REMOVE "${zip}")
    execute_process(
        COMMAND "${CPACK_PLINKETS_CMAKE}" -E env TZ=UTC0
                "${CPACK_PLINKETS_ZIP}" -X -D -q -6 "${zip}" -@
        INPUT_FILE "${tree}.list"
        WORKING_DIRECTORY "${tree}"
        COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}" "${tree}.list")
endforeach()
