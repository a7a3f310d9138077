# Makes the Wine prefix that the Windows tests run in, inside the build folder, with Wine's own
# fonts in it:
#   cmake -DWINE=<wine> -DWINESERVER=<wineserver> -DPREFIX=<folder> -DGRAPHICS=<driver>
#         -DSTAMP=<file> -P wineprefix.cmake
# GRAPHICS is Wine's graphics driver: "null" draws windows in memory only, so no test needs a
# display; "x11" shows them on $DISPLAY.
foreach(name WINE WINESERVER PREFIX GRAPHICS STAMP)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "wineprefix.cmake needs -D${name}=...")
    endif()
endforeach()

# A server still running on an earlier prefix here ends first.
set(ENV{WINEPREFIX} "${PREFIX}")
execute_process(COMMAND "${WINESERVER}" -k OUTPUT_QUIET ERROR_QUIET)
file(REMOVE_RECURSE "${PREFIX}")

# A fresh prefix asks to download Mono and Gecko unless their DLLs are switched off; the tests
# need neither.
set(ENV{WINEDEBUG} "-all")
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}):\n${errors}")
    endif()
endfunction()

run("${WINE}" wineboot --init)
# Wine's own fonts (fonts-wine), which Debian's Wine does not load by itself: copied into the
# prefix, they give "MS Shell Dlg" its Tahoma and "MS Sans Serif" its face, so the window is
# measured in the same faces whatever fonts the machine has.
set(wine_fonts /usr/share/wine/fonts)
file(GLOB fonts "${wine_fonts}/*.ttf" "${wine_fonts}/*.fon")
if(NOT fonts)
    message(FATAL_ERROR "no fonts in ${wine_fonts}: bash tools/install-deps --all (fonts-wine)")
endif()
file(COPY ${fonts} DESTINATION "${PREFIX}/drive_c/windows/Fonts")
# Windows has "Microsoft Sans Serif", the outline face the count condenses when it is long; Wine
# has none of its own and would take whichever face the machine offers, so Tahoma stands in.
run("${WINE}" reg add "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes"
    /v "Microsoft Sans Serif" /d Tahoma /f)
run("${WINE}" reg add "HKCU\\Software\\Wine\\Drivers" /v Graphics /d "${GRAPHICS}" /f)
# The driver is chosen when Wine's desktop starts, so the tests must find the server gone and
# start afresh; waiting also lets the server write the registry out.
run("${WINESERVER}" -w)
file(TOUCH "${STAMP}")
