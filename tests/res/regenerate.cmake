# Runs the picture generator into a fresh folder and compares what it writes, byte for byte,
# with the pictures committed in res/. Called as:
#   cmake -DGENERATOR=... -DOUT=... -DRES=... -P regenerate.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${GENERATOR}" "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "plinkets_makepictures failed: ${status}")
endif()

file(GLOB_RECURSE generated RELATIVE "${OUT}" "${OUT}/*")
list(SORT generated)
set(expected plinkets.ico plinkets.png plinkets-64.png plinkets-128.png
    plinkets-16.png plinkets-24.png plinkets-48.png plinkets-192.png plinkets-512.png)
foreach(value RANGE 1 15)
    list(APPEND expected tiles/tile${value}.dib)
endforeach()
list(SORT expected)
if(NOT generated STREQUAL expected)
    message(FATAL_ERROR "the generator wrote ${generated}, expected ${expected}")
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
