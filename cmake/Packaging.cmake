# A Debian package of whatever the install rules put in place:
#   cmake --build <build> && cd <build> && cpack -G DEB
set(CPACK_PACKAGE_NAME brammelot)
set(CPACK_PACKAGE_VENDOR "Brammelot developers")
set(CPACK_PACKAGE_CONTACT "Brammelot developers <developers@brammelot.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "one-player jump puzzle on a 9 x 9 field of numbered stones")
# Kept in short lines: dpkg shows the long description as it is written.
set(CPACK_PACKAGE_DESCRIPTION [[
Pick a stone, then an empty square: the stone jumps in a straight line,
across, down or diagonally, over exactly as many stones as its number.
The stones jumped over leave the field and their numbers are your points.
A game has ten moves; its move log can be saved as a result file named
after the score. Comes with command-line companions that solve and check
games.]])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY brammelot)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
# Dependencies come from the libraries the installed programs link against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window asks for Times New Roman; Liberation Serif has the same metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)

# cpack and "make install" take what was built instead of building everything
# first: the build is its own step, and the package test must not rebuild the tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

include(CPack)

# A stripped install (cpack, cmake --install --strip) strips as Debian does,
# also dropping the compiler's .comment and .note sections.
set(stripped)
get_property(programs GLOBAL PROPERTY BRAMMELOT_PROGRAMS)
foreach(program IN LISTS programs)
    list(APPEND stripped "$<TARGET_FILE_NAME:${program}>")
endforeach()
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        foreach(program ${stripped})
            execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${BRAMMELOT_INSTALL_GAMESDIR}/\${program}\"
                COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()")
