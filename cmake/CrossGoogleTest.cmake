# GoogleTest for a cross build: built with the toolchain's compiler from the sources that Debian's
# googletest package installs, since the host's libraries are of no use to the target. Gives the
# targets that find_package(GTest) gives: GTest::gtest, GTest::gtest_main, GTest::gmock and
# GTest::gmock_main.
include_guard(GLOBAL)

set(VQR_GOOGLETEST_SOURCE_DIR /usr/src/googletest
    CACHE PATH "GoogleTest sources to build for a cross build")
if(NOT EXISTS ${VQR_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${VQR_GOOGLETEST_SOURCE_DIR}: install the "
                        "googletest package or set VQR_GOOGLETEST_SOURCE_DIR.")
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${VQR_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Its headers are third-party code: our warnings-as-errors are not for them. (GoogleTest names
# its targets GTest::... itself.)
foreach(library gtest gtest_main gmock gmock_main)
    get_target_property(headers ${library} INTERFACE_INCLUDE_DIRECTORIES)
    set_target_properties(${library} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${headers}")
endforeach()
