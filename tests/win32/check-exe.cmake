# Checks plinkets.exe as it is handed out: a 64-bit program with a window and no console, that
# imports only DLLs every Windows has (so libstdc++, libgcc and winpthread are linked in), and
# none that it needs only later, of at most 256 KiB.
#   cmake -DOBJDUMP=<mingw objdump> -DEXE=<plinkets.exe> -P check-exe.cmake
cmake_minimum_required(VERSION 3.25)


# The system DLLs a Win32 program may rely on, in lower case.
set(allowed kernel32.dll user32.dll gdi32.dll msvcrt.dll comctl32.dll advapi32.dll shell32.dll
    ole32.dll oleaut32.dll oleacc.dll uxtheme.dll version.dll)
# Of those, the ones the program loads only when a screen reader first asks for its objects
# (COM, Active Accessibility) or not at all (the shell): each, with what it loads in turn, would
# be loaded before the first frame of every start.
set(late ole32.dll oleaut32.dll oleacc.dll shell32.dll)

execute_process(COMMAND "${OBJDUMP}" -p "${EXE}" OUTPUT_VARIABLE headers RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${EXE} failed")
endif()
if(NOT headers MATCHES "file format pei-x86-64")
    message(FATAL_ERROR "${EXE} is not a 64-bit Windows program")
endif()
if(NOT headers MATCHES "Subsystem[\t ]+00000002")
    message(FATAL_ERROR "${EXE} is not a Windows GUI program: it would open a console")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${headers}")
if(NOT lines)
    message(FATAL_ERROR "no imports found in ${EXE}")
endif()
set(foreign)
set(early)
foreach(line IN LISTS lines)
    string(REGEX REPLACE "DLL Name: *" "" dll "${line}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" lower)
    message(STATUS "imports ${dll}")
    if(NOT lower IN_LIST allowed)
        list(APPEND foreign "${dll}")
    elseif(lower IN_LIST late)
        list(APPEND early "${dll}")
    endif()
endforeach()
if(foreign)
    message(FATAL_ERROR "${EXE} needs DLLs that Windows does not have: ${foreign}")
endif()
if(early)
    message(FATAL_ERROR "${EXE} loads at its start what it needs only later or never: ${early}")
endif()

# The program's code, the standard library's parts it uses, the pictures and the icon.
set(budget 262144)
file(SIZE "${EXE}" size)
math(EXPR left "${budget} - ${size}")
message(STATUS "size ${size} bytes, at most ${budget} (256 KiB): ${left} to spare")
if(size GREATER budget)
    message(FATAL_ERROR "${EXE} is ${size} bytes, more than 256 KiB")
endif()
