# The list of pictures in res/pictures.txt, read for each part of the build that carries them.
#
#   plinkets_pictures(<files> [<carrier> [<values>]])
#
# sets <files> to the pictures of the list in its order, as paths under res/: all of them, or
# only those that <carrier> carries (qt, win32 or site). With <values>, that is set to what the
# list gives beside each for <carrier>, in the same order: the resource id for win32, the path in
# the site and its role for site (PATH:ROLE). Works in a project and in a script (cmake -P) alike.
include_guard(GLOBAL)

set(PLINKETS_PICTURE_LIST "${CMAKE_CURRENT_LIST_DIR}/../res/pictures.txt")
cmake_path(NORMAL_PATH PLINKETS_PICTURE_LIST)

function(plinkets_pictures files_var)
    set(carrier "${ARGV1}")
    file(STRINGS "${PLINKETS_PICTURE_LIST}" lines REGEX "^[^#]")
    if(NOT CMAKE_SCRIPT_MODE_FILE)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PLINKETS_PICTURE_LIST}")
    endif()
    set(files)
    set(values)
    foreach(line IN LISTS lines)
        string(REGEX MATCHALL "[^ \t]+" words "${line}")
        if(NOT words)
            continue()
        endif()
        list(POP_FRONT words file)
        if(NOT carrier)
            list(APPEND files "${file}")
            continue()
        endif()
        foreach(word IN LISTS words)
            if(word MATCHES "^${carrier}(=(.*))?$")
                list(APPEND files "${file}")
                list(APPEND values "${CMAKE_MATCH_2}")
            endif()
        endforeach()
    endforeach()
    set(${files_var} "${files}" PARENT_SCOPE)
    if(ARGC GREATER 2)
        set(${ARGV2} "${values}" PARENT_SCOPE)
    endif()
endfunction()
