# Makes the Wine prefix that the Windows tests run in, inside the build folder:
#   cmake -DWINE=<wine> -DWINESERVER=<wineserver> -DPREFIX=<folder> -DGRAPHICS=<driver>
#         -DSTAMP=<file> -P wineprefix.cmake
# GRAPHICS is Wine's graphics driver: "null" draws windows in memory only, so no test needs a
# display; "x11" shows them on $DISPLAY.
foreach(name WINE WINESERVER PREFIX GRAPHICS STAMP)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "wineprefix.cmake needs -D${name}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
# A fresh prefix asks to download Mono and Gecko unless their DLLs are switched off; the tests
# need neither.
set(ENV{WINEPREFIX} "${PREFIX}")
set(ENV{WINEDEBUG} "-all")
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}):\n${errors}")
    endif()
endfunction()

run("${WINE}" wineboot --init)
run("${WINE}" reg add "HKCU\\Software\\Wine\\Drivers" /v Graphics /d "${GRAPHICS}" /f)
# The driver is chosen when Wine's desktop starts, so the tests must find the server gone and
# start afresh; waiting also lets the server write the registry out.
run("${WINESERVER}" -w)
file(TOUCH "${STAMP}")
