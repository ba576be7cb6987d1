# The Debian package, built from a configured build folder with: cpack -G DEB
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME vqrinfo)
set(CPACK_PACKAGE_VENDOR "VQR Info developers")
set(VQR_PACKAGE_MAINTAINER "VQR Info developers" CACHE STRING
    "The Maintainer field of the Debian package, a name and an e-mail address")
set(CPACK_PACKAGE_CONTACT "${VQR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode statistics viewer for a VANTALLY league")
set(CPACK_PACKAGE_DESCRIPTION
    "VQR Info reads the configuration of the companion program VANTALLY in a league
folder, finds the league's four standings files (top planets by net worth, by
regions, by score and by average net worth per realm), cross-references their
planets by name and shows one paged report on an 80 x 50 colour text screen:
every planet with its figures and shares, then the league's totals and averages.
Where standard output is no terminal it writes the report as plain text.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# A statically linked program needs no library; a dynamically linked one gets its dependencies
# from dpkg-shlibdeps.
if(NOT VQR_STATIC)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

# The source package (cpack --config CPackSourceConfig.cmake) leaves out the history, the build
# folders, fuzzing findings and work files that a trapped run left in a sample league.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build[^/]*/" "/fuzz/findings/"
                              "/examples/[^/]+/(PLANNET|PLANREG|PLANSCR|ANETPLY)\\.TXT$")

include(CPack)
