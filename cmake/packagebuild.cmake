# The package preset's build: compiled with Debian's own hardening flags and reproducible from
# the commit alone. The preset names this file in CMAKE_PROJECT_INCLUDE, so it runs right after
# project(), before any target exists, and does for this build what dpkg-buildpackage does for
# Debian's packages: take the compiler and linker flags from dpkg-buildflags and fix
# SOURCE_DATE_EPOCH for every step that would otherwise record the time of the build.

# The time that every generated file and every file in the package carries: the commit's.
include(${CMAKE_CURRENT_LIST_DIR}/sourcedate.cmake)

# Generators run by the build see it too: Qt's resource compiler writes each picture's file time
# into the program unless SOURCE_DATE_EPOCH replaces it, and those times differ between clones.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${PLINKETS_SOURCE_DATE_EPOCH}")

# Debian's flags with every hardening feature on: the stack protector, _FORTIFY_SOURCE, format
# checks, full RELRO with BIND_NOW, and PIE, which Debian's compiler builds by default. Settings
# already in DEB_BUILD_MAINT_OPTIONS come after and so win. dpkg-buildflags runs in the source
# folder, which its -ffile-prefix-map takes as the root, so no clone's path reaches the program.
# CMake has no CPPFLAGS of its own: the preprocessor flags go with the compiler's, as debhelper
# passes them.
find_program(PLINKETS_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env
                "DEB_BUILD_MAINT_OPTIONS=hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}"
                "${PLINKETS_DPKG_BUILDFLAGS}" --get ${kind}
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        OUTPUT_VARIABLE plinkets_dpkg_${kind}
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set(CMAKE_CXX_FLAGS "${plinkets_dpkg_CPPFLAGS} ${plinkets_dpkg_CXXFLAGS}")
set(CMAKE_EXE_LINKER_FLAGS "${plinkets_dpkg_LDFLAGS}")
set(CMAKE_SHARED_LINKER_FLAGS "${plinkets_dpkg_LDFLAGS}")
set(CMAKE_MODULE_LINKER_FLAGS "${plinkets_dpkg_LDFLAGS}")
message(STATUS "Debian build flags: ${CMAKE_CXX_FLAGS} | ${CMAKE_EXE_LINKER_FLAGS}")
