# Cross-building Brammelot for 64-bit Windows with Debian's mingw-w64 (the posix
# thread model, which the search's threads need), every program one static file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The companions' header-only libraries (CLI11, nlohmann-json) come from the
# build machine, each on an include path of its own.
set(CLI11_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw)
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw)
set(CMAKE_DISABLE_FIND_PACKAGE_Qt6 ON)
set(CMAKE_DISABLE_FIND_PACKAGE_GTest ON)
# No DLL beside the program: the C and C++ runtimes and the thread library are
# linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
