# Runs the picture generator into a fresh folder and compares what it writes, byte for byte,
# with the pictures committed in res/: the files of the list of pictures, no more and no fewer,
# and res/ holding no picture that the list does not name. Called as:
#   cmake -DGENERATOR=... -DOUT=... -DRES=... -P regenerate.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/pictures.cmake")
plinkets_pictures(expected)
list(SORT expected)

file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${GENERATOR}" "${PLINKETS_PICTURE_LIST}" "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "plinkets_makepictures failed: ${status}")
endif()

file(GLOB_RECURSE generated RELATIVE "${OUT}" "${OUT}/*")
list(SORT generated)
if(NOT generated STREQUAL expected)
    message(FATAL_ERROR "the generator wrote ${generated}, expected ${expected}")
endif()

file(GLOB_RECURSE committed RELATIVE "${RES}" "${RES}/*.dib" "${RES}/*.ico" "${RES}/*.png")
list(SORT committed)
if(NOT committed STREQUAL expected)
    message(FATAL_ERROR "res/ holds the pictures ${committed}, the list names ${expected}")
endif()

set(differing "")
foreach(name IN LISTS generated)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}" "${RES}/${name}"
                    RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
        list(APPEND differing "${name}")
    endif()
endforeach()
if(differing)
    message(FATAL_ERROR "res/ differs from the generator's output in: ${differing}\n"
                        "Rebuild them with the plinkets_update_pictures target and look at the contact sheet.")
endif()
list(LENGTH generated count)
message(STATUS "all ${count} pictures match res/")
