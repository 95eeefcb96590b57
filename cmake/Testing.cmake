# How a test program is built and registered, written once.

# brammelot_add_gtest(target SOURCES file... [LIBS library...]
#                     [DEFINITIONS definition...] [DEPENDS target...])
# A GoogleTest program with the project's warnings, each of its cases a CTest
# test. A parameterised case is named by its suite's name generator, never by
# GoogleTest's print of the parameter, which may hold raw bytes and addresses
# (tests/support/case_name.h names a case by its `name`).
function(brammelot_add_gtest target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS;DEFINITIONS;DEPENDS")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
        message(FATAL_ERROR "brammelot_add_gtest(${target}): SOURCES and nothing else unnamed, "
                            "not '${arg_UNPARSED_ARGUMENTS}'")
    endif()
    add_executable(${target} ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE ${arg_LIBS} brammelot_test_support GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE ${arg_DEFINITIONS})
    if(arg_DEPENDS)
        add_dependencies(${target} ${arg_DEPENDS})
    endif()
    brammelot_warnings(${target})
    gtest_discover_tests(${target} NO_PRETTY_VALUES NO_PRETTY_TYPES DISCOVERY_TIMEOUT 60)
endfunction()

set(BRAMMELOT_ON_VIRTUAL_DISPLAY ${PROJECT_SOURCE_DIR}/tests/x11/on_virtual_display)

# brammelot_add_x11_test(name COMMAND command [arg...] [TIMEOUT seconds])
# Runs the command on a virtual X display of its own (tests/x11/on_virtual_display),
# so it is safe beside any other test; labelled x11, for ctest -L x11.
function(brammelot_add_x11_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "COMMAND")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_COMMAND)
        message(FATAL_ERROR "brammelot_add_x11_test(${name}): COMMAND and nothing else unnamed, "
                            "not '${arg_UNPARSED_ARGUMENTS}'")
    endif()
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 120)
    endif()
    add_test(NAME ${name} COMMAND ${BRAMMELOT_ON_VIRTUAL_DISPLAY} ${arg_COMMAND})
    set_tests_properties(${name} PROPERTIES LABELS x11 TIMEOUT ${arg_TIMEOUT})
endfunction()
