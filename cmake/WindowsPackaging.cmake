# The zip a Windows player unpacks: the game, the companions, a short text.
#   cmake --build --preset windows && cd build/windows && cpack
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME brammelot)
set(CPACK_PACKAGE_VENDOR "Brammelot developers")
set(CPACK_PACKAGE_FILE_NAME brammelot-${PROJECT_VERSION}-windows-x64)
# Unpacked, everything is in one folder of that name.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# Windows' own line ends, so that Notepad shows the lines on every version.
configure_file(${PROJECT_SOURCE_DIR}/data/windows/README.txt ${CMAKE_BINARY_DIR}/README.txt
    @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/README.txt ${CMAKE_BINARY_DIR}/LICENSE.txt DESTINATION .)

include(CPack)
