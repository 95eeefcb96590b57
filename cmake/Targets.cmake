# The project's own kinds of target: libraries and programs. The tests' kinds
# are in Testing.cmake.

# brammelot_add_library(name SOURCES file... [LIBS library...] [PRIVATE_LIBS library...])
# A static library with the project's warnings. Its folder is on its users'
# include path, so they include its headers by name; LIBS are part of its
# interface, PRIVATE_LIBS only of its inside.
function(brammelot_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS;PRIVATE_LIBS")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
        message(FATAL_ERROR "brammelot_add_library(${name}): SOURCES and nothing else unnamed, "
                            "not '${arg_UNPARSED_ARGUMENTS}'")
    endif()
    add_library(${name} STATIC ${arg_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${arg_LIBS} PRIVATE ${arg_PRIVATE_LIBS})
    brammelot_warnings(${name})
endfunction()

# The installed programs, each added by brammelot_install_program wherever its
# target is made; the package, the manual pages and the package test take them
# from here (read them once every folder is in).
define_property(GLOBAL PROPERTY BRAMMELOT_PROGRAMS
    BRIEF_DOCS "Programs installed beside the game"
    FULL_DOCS "Each one packaged, stripped, given a manual page and checked in the package.")
set_property(GLOBAL PROPERTY BRAMMELOT_PROGRAMS)
# The command-line companions, which share one set of conventions (tools/tests).
define_property(GLOBAL PROPERTY BRAMMELOT_COMPANIONS
    BRIEF_DOCS "Command-line programs that follow the companions' conventions"
    FULL_DOCS "Run by the conventions test.")
set_property(GLOBAL PROPERTY BRAMMELOT_COMPANIONS)

# brammelot_install_program(target [SUMMARY text])
# Installs a program with the game and lists it in BRAMMELOT_PROGRAMS. Its
# manual page is data/man/<target>.6 where one is written by hand, or made
# from its --help with SUMMARY as its one-line description.
function(brammelot_install_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SUMMARY" "")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "brammelot_install_program(${target}): unknown '${arg_UNPARSED_ARGUMENTS}'")
    endif()
    install(TARGETS ${target} RUNTIME DESTINATION ${BRAMMELOT_INSTALL_GAMESDIR})
    set_property(GLOBAL APPEND PROPERTY BRAMMELOT_PROGRAMS ${target})
    set_property(TARGET ${target} PROPERTY BRAMMELOT_MANUAL_SUMMARY "${arg_SUMMARY}")
endfunction()

# brammelot_add_tool(name SOURCES file... [LIBS library...]
#                    [SUMMARY text | NO_INSTALL] [COMPANION])
# A program with the project's warnings, installed beside the game
# (brammelot_install_program) unless it is one to run from the build tree only.
# A COMPANION keeps the companions' command-line conventions.
function(brammelot_add_tool name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "NO_INSTALL;COMPANION" "SUMMARY" "SOURCES;LIBS")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
        message(FATAL_ERROR "brammelot_add_tool(${name}): SOURCES and nothing else unnamed, "
                            "not '${arg_UNPARSED_ARGUMENTS}'")
    endif()
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBS})
    brammelot_warnings(${name})
    if(NOT arg_NO_INSTALL)
        brammelot_install_program(${name} SUMMARY "${arg_SUMMARY}")
        if(WIN32)
            include(${PROJECT_SOURCE_DIR}/cmake/WindowsResources.cmake)
            brammelot_windows_resources(${name} DESCRIPTION "${arg_SUMMARY}")
        endif()
    endif()
    if(arg_COMPANION)
        set_property(GLOBAL APPEND PROPERTY BRAMMELOT_COMPANIONS ${name})
    endif()
endfunction()

# brammelot_add_fuzzer(name SOURCES file... [LIBS library...])
# A libFuzzer target, for builds with BRAMMELOT_FUZZ; it may include the
# checks every fuzz target shares (tests/support/fuzz_expect.h).
function(brammelot_add_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
        message(FATAL_ERROR "brammelot_add_fuzzer(${name}): SOURCES and nothing else unnamed, "
                            "not '${arg_UNPARSED_ARGUMENTS}'")
    endif()
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    brammelot_warnings(${name})
endfunction()
