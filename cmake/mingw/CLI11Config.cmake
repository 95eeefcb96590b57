# The build machine's header-only CLI11 for the Windows build, on an include
# path of its own: /usr/include would bring in the build machine's C library.
include(${CMAKE_CURRENT_LIST_DIR}/HostHeaders.cmake)
brammelot_host_headers(CLI11::CLI11 CLI)
