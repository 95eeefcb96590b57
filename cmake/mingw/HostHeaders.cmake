# brammelot_host_headers(target folder)
# An imported target for one folder of the build machine's /usr/include, linked
# into a folder of the build tree that holds nothing else.
function(brammelot_host_headers target folder)
    if(TARGET ${target})
        return()
    endif()
    set(stage ${CMAKE_BINARY_DIR}/host-headers/${folder})
    file(MAKE_DIRECTORY ${stage})
    file(CREATE_LINK /usr/include/${folder} ${stage}/${folder} SYMBOLIC)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${stage})
endfunction()
