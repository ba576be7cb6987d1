# The hardening that Debian's builds use (dpkg-buildflags with hardening=+all), for every build of
# an ELF platform, so that a program built from the README's commands has it too: stack
# protection, format checks, fortified C library calls, a position-independent program, and
# relocations made read-only and bound at start-up. The sanitizers and libFuzzer bring checks of
# their own, with which the fortified calls do not mix.
option(VQR_HARDENING "Build with Debian's hardening flags (ELF platforms)" ON)
if(NOT VQR_HARDENING OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR VQR_SANITIZE OR VQR_FUZZ)
    return()
endif()

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# Format checks are as old as the compilers we build with; the rest is checked, flag by flag.
add_compile_options(-Wformat -Werror=format-security)
set(vqr_hardening_flags -fstack-protector-strong -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    list(APPEND vqr_hardening_flags -fcf-protection)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    list(APPEND vqr_hardening_flags -mbranch-protection=standard)
endif()
foreach(flag IN LISTS vqr_hardening_flags)
    string(MAKE_C_IDENTIFIER "VQR_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
        add_compile_options(${flag})
    endif()
endforeach()

# Fortification needs the optimizer; a packager who chose a level of it in CPPFLAGS keeps it.
if(NOT "${CMAKE_CXX_FLAGS}" MATCHES "_FORTIFY_SOURCE")
    add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
endif()

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_link_options(LINKER:-z,relro LINKER:-z,now)
