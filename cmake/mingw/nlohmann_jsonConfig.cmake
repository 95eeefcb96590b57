# The build machine's header-only nlohmann-json for the Windows build, on an
# include path of its own (see CLI11Config.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/HostHeaders.cmake)
brammelot_host_headers(nlohmann_json::nlohmann_json nlohmann)
