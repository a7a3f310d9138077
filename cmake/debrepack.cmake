# Run by cpack once it has written the .deb: puts the Installed-Size that dpkg-gencontrol would
# give into the control file, gives every folder mode 755, and rebuilds the archive with dpkg-deb.
#
# CPack adds up the sizes that the file system reports for the staged files and folders, and a
# folder's size is the file system's own business (4096 bytes on ext4, a few dozen on tmpfs), so
# the same package built on two file systems would differ in that one field. dpkg-gencontrol
# counts each file's length in whole KiB and one KiB for every folder, which depends on the
# package's contents alone, and so does this script. dpkg-deb then dates every member at
# SOURCE_DATE_EPOCH, which cpack has in its environment, and orders the files by name.
#
# The folders that the install makes are created under the umask of whoever builds (CMake asks
# for 755, and a umask of 077 leaves 700); the files get their modes from the install rules.

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    set(tree "${deb}.tree")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)

    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${tree}" "${tree}/*")
    set(kib 1) # the package's root folder
    foreach(entry IN LISTS entries)
        if(entry MATCHES "^DEBIAN(/|$)")
            continue()
        endif()
        if(IS_SYMLINK "${tree}/${entry}" OR IS_DIRECTORY "${tree}/${entry}")
            math(EXPR kib "${kib} + 1")
        else()
            file(SIZE "${tree}/${entry}" bytes)
            math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
        endif()
    endforeach()

    file(CHMOD_RECURSE "${tree}" DIRECTORY_PERMISSIONS
         OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

    file(READ "${tree}/DEBIAN/control" control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control
                         "${control}")
    file(WRITE "${tree}/DEBIAN/control" "${control}")

    file(REMOVE "${deb}")
    execute_process(
        COMMAND dpkg-deb --root-owner-group -Zxz --build "${tree}" "${deb}"
        OUTPUT_QUIET
        COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}")
endforeach()
