# brammelot_add_tool(name SOURCES file... [LIBS library...] [NO_INSTALL])
# A command-line program with the project's warnings, installed beside the game
# unless it is one to run from the build tree only.
function(brammelot_add_tool name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "NO_INSTALL" "" "SOURCES;LIBS")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
        message(FATAL_ERROR "brammelot_add_tool(${name}): SOURCES and nothing else unnamed, "
                            "not '${arg_UNPARSED_ARGUMENTS}'")
    endif()
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBS})
    brammelot_warnings(${name})
    if(NOT arg_NO_INSTALL)
        install(TARGETS ${name} RUNTIME DESTINATION ${BRAMMELOT_INSTALL_GAMESDIR})
    endif()
endfunction()
