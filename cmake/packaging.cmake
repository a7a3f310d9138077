# Installing Plinkets as a desktop game, and packaging it for Debian.
#
# `cmake --install` puts the program in games/ (Debian keeps games in /usr/games, which its
# users' PATH holds), its desktop entry in share/applications/, its icon in the hicolor theme, its
# AppStream metadata in share/metainfo/, its manual page in share/man/man6/ (section 6, games),
# the upstream NEWS in the documentation folder and the licence in share/licenses/plinkets/,
# where distributions look for an upstream licence. The desktop entry, the icon and the metadata
# carry the one reverse-DNS id that the program gives Qt as its desktop file name, so the desktop
# matches the running window to its menu entry. The id is set in the top CMakeLists.txt.
#
# The package preset's .deb is a native Debian package, so it installs the licence as Debian
# has it (doc/plinkets/copyright) and a Debian changelog of its own (PLINKETS_NATIVE_DEB). A
# distribution's package has its own copyright file, which carries the licence
# (-DPLINKETS_INSTALL_LICENSE=OFF, as packaging/debian does), and its own changelog.
option(PLINKETS_NATIVE_DEB
       "Install the licence and a Debian changelog as the package preset's native .deb has them"
       OFF)
option(PLINKETS_INSTALL_LICENSE "Install the licence in share/licenses/plinkets/" ON)

# The release and its day, from the newest entry of NEWS, which must be this version's: the
# metadata, the manual page and the .deb's changelog are dated from it.
file(STRINGS ${PROJECT_SOURCE_DIR}/NEWS plinkets_news_heading
     REGEX "^[0-9]+\\.[0-9]+\\.[0-9]+ \\([0-9]+-[0-9]+-[0-9]+\\)$" LIMIT_COUNT 1)
if(NOT plinkets_news_heading MATCHES "^${PROJECT_VERSION} \\(([0-9-]+)\\)$")
    message(FATAL_ERROR "NEWS opens with '${plinkets_news_heading}', not with this version "
                        "${PROJECT_VERSION} and its day: write the release's entry first")
endif()
set(PLINKETS_RELEASE_DATE ${CMAKE_MATCH_1})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/NEWS)

# Debian's one-line synopsis is the game's summary without its leading article, which Debian
# leaves out since the package name stands before it.
string(REGEX REPLACE "^(A|An|The) " "" PLINKETS_SYNOPSIS "${PLINKETS_SUMMARY}")

# The desktop entry and the metadata take the version and the summary from the project, so the
# caption, the menu and the software centre all say the same.
configure_file(${PROJECT_SOURCE_DIR}/res/${PLINKETS_APP_ID}.desktop.in
               ${PROJECT_BINARY_DIR}/res/${PLINKETS_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/res/${PLINKETS_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/res/${PLINKETS_APP_ID}.metainfo.xml @ONLY)

# The installed game finds Qt in the system's library folders, so it needs no search path of
# its own (Qt's project setup gives every target an $ORIGIN one).
set_target_properties(plinkets PROPERTIES INSTALL_RPATH "")
install(TARGETS plinkets RUNTIME DESTINATION games)
# A stripped package drops what Debian's own strip drops: the compilers' version notes, which
# nothing reads at run time.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(
            COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/$<TARGET_FILE_NAME:plinkets>\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")

install(FILES ${PROJECT_BINARY_DIR}/res/${PLINKETS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/res/${PLINKETS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is drawn at 32 by 32; the picture generator also writes it at 64 and 128 pixels with
# every pixel repeated, for menus and launchers that ask for larger sizes, and draws it anew for
# the small sizes 16, 24 and 48, where the 32-pixel one scaled down loses its strokes. The
# picture list says which file goes at which size.
plinkets_pictures(theme_icons hicolor theme_sizes)
foreach(icon size IN ZIP_LISTS theme_icons theme_sizes)
    install(FILES ${PROJECT_SOURCE_DIR}/res/${icon}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${PLINKETS_APP_ID}.png)
endforeach()

# The licence, and the changes release by release.
if(PLINKETS_NATIVE_DEB)
    # Debian keeps a package's licence in its documentation folder under the name copyright.
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
            RENAME copyright)
elseif(PLINKETS_INSTALL_LICENSE)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
            DESTINATION ${CMAKE_INSTALL_DATADIR}/licenses/${PROJECT_NAME})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/NEWS DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual page, dated and versioned like the metadata, and the native .deb's changelog, in the
# form dpkg-parsechangelog reads, which points to NEWS for the changes. Debian keeps both
# compressed with gzip's best compression and without a file name or time in the header, so
# the compressed files depend on the text alone.
configure_file(${PROJECT_SOURCE_DIR}/res/plinkets.6.in ${PROJECT_BINARY_DIR}/res/plinkets.6 @ONLY)
set(plinkets_gzipped_docs plinkets.6)
if(PLINKETS_NATIVE_DEB)
    execute_process(COMMAND date -u -R -d "${PLINKETS_RELEASE_DATE}"
                    OUTPUT_VARIABLE plinkets_release_time OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/res/changelog CONTENT
"@PROJECT_NAME@ (@PROJECT_VERSION@) unstable; urgency=medium

  * Release @PROJECT_VERSION@: NEWS, beside this file, says what changed.

 -- @PLINKETS_CONTACT@  @plinkets_release_time@
" @ONLY)
    list(APPEND plinkets_gzipped_docs changelog)
endif()
find_program(PLINKETS_GZIP gzip REQUIRED)
set(plinkets_compressed_docs)
foreach(doc IN LISTS plinkets_gzipped_docs)
    set(compressed ${PROJECT_BINARY_DIR}/res/${doc}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${PLINKETS_GZIP} -9 --no-name --keep --force ${PROJECT_BINARY_DIR}/res/${doc}
        DEPENDS ${PROJECT_BINARY_DIR}/res/${doc}
        COMMENT "Compressing ${doc}"
        VERBATIM)
    list(APPEND plinkets_compressed_docs ${compressed})
endforeach()
add_custom_target(plinkets_docs ALL DEPENDS ${plinkets_compressed_docs})
install(FILES ${PROJECT_BINARY_DIR}/res/plinkets.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(PLINKETS_NATIVE_DEB)
    install(FILES ${PROJECT_BINARY_DIR}/res/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The Debian package: `cpack -G DEB` in a build folder, or the package workflow preset, writes
# plinkets_<version>_<architecture>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "${PLINKETS_VENDOR}")
# The package has no Homepage field, since there is no site.
set(CPACK_PACKAGE_CONTACT "${PLINKETS_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PLINKETS_SYNOPSIS}")
# The package's long description, in lines short enough for Debian's control file.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Plinkets is the fifteen puzzle: fifteen numbered tiles and a blank on a"
    "board of four by four cells. Click a tile next to the blank to slide it"
    "into the blank, and put the tiles in order, 1 to 15, to win. Every slide"
    "counts one move, and the move count is your score.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps. Qt loads its X11 platform plugin
# at run time rather than linking it, so its package is named by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's Wayland platform comes in a package of its own; without it, a Wayland desktop with no
# X server for the game gives it no display at all.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# The package build fixes the time that files carry (cmake/packagebuild.cmake); cpack runs as a
# process of its own and takes it from here, for the times in the archives.
if(DEFINED PLINKETS_SOURCE_DATE_EPOCH)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/cpack-time.cmake
         CONTENT "set(ENV{SOURCE_DATE_EPOCH} @PLINKETS_SOURCE_DATE_EPOCH@)\n" @ONLY)
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack-time.cmake)
endif()

# Installed-Size as Debian's tools count it, the same on every file system, and folders with
# the same modes under every umask.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debrepack.cmake)

include(CPack)
