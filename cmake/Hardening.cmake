# Built as Debian builds its packages: fortified C library calls, a stack
# protector, and relocations made read-only and bound at start.
option(BRAMMELOT_HARDEN "Build with Debian's hardening flags" ON)
if(BRAMMELOT_HARDEN AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT BRAMMELOT_FUZZ)
    # Fortifying needs the optimiser, so a Debug build goes without. Undefined
    # first, in case the compiler already defines a level of its own.
    set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    add_compile_options("$<${optimised}:-U_FORTIFY_SOURCE>" "$<${optimised}:-D_FORTIFY_SOURCE=2>"
                        -fstack-protector-strong)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
