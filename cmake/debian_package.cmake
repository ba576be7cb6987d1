# The Debian package, built from a configured build folder with: cpack -G DEB
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME vqrinfo)
set(CPACK_PACKAGE_VENDOR "VQR Info developers")
set(VQR_DEB_MAINTAINER "VQR Info developers <developers@vqrinfo.example>" CACHE STRING
    "The Maintainer field of the Debian package and its changelog: a name and an e-mail address")
set(CPACK_PACKAGE_CONTACT "${VQR_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VQR_DEB_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "statistics viewer and bulletin writer for a VANTALLY league")
# Lines of at most 80 columns, as the package's description is shown in them.
set(CPACK_PACKAGE_DESCRIPTION
    "VQR Info shows a league operator the standings of one league of a
multi-player strategy game, as its companion program VANTALLY keeps them. It
reads VANTALLY's configuration in the league folder, takes the league's four
standings files (top planets by net worth, by regions, by score and by average
net worth per realm), cross-references their planets by name and draws one
paged report on an 80 x 50 colour text screen: every planet with its figures
and shares, then the league's totals and averages.
.
The report can also be written as plain text, as an ANSI bulletin for a
bulletin board's viewer (code page 437 with a SAUCE record) or as a
standalone web page, for nightly jobs that publish the standings.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# A statically linked program needs no library; a dynamically linked one gets its dependencies
# from dpkg-shlibdeps.
if(NOT VQR_STATIC)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

# What a Debian package holds besides the installed files (cmake --install puts none of them on a
# system): the Debian changelog, and the lintian overrides that say why the package differs from
# one of Debian's archive.
set(vqr_debian ${PROJECT_BINARY_DIR}/debian)
string(TIMESTAMP vqr_changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(CONFIGURE OUTPUT ${vqr_debian}/changelog.Debian CONTENT
"vqrinfo (${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}) unstable; urgency=medium

  * Packaged from VQR Info ${PROJECT_VERSION}; changelog.gz says what it changed.

 -- ${VQR_DEB_MAINTAINER}  ${vqr_changelog_date}
")
set(vqr_overrides
"# The project builds this package itself; it is not uploaded to Debian, so no bug asks for it.
vqrinfo: initial-upload-closes-no-bugs [usr/share/doc/vqrinfo/changelog.Debian.gz:1]
# The error trap's text of an unknown error is worded as the companion's users have always read it.
vqrinfo: spelling-error-in-binary occured occurred [usr/bin/vqrinfo]
")
if(VQR_STATIC AND NOT (VQR_SANITIZE OR VQR_FUZZ))
    string(APPEND vqr_overrides
"# Linked statically on purpose (VQR_STATIC): the program runs on any Linux of its processor as
# it is, and starting the dynamic loader would cost more than a whole report. ncurses' libtinfo,
# which reads the terminal's terminfo entry, is linked in with the C and C++ libraries.
vqrinfo: statically-linked-binary [usr/bin/vqrinfo]
vqrinfo: embedded-library ncurses [usr/bin/vqrinfo]
")
endif()
file(CONFIGURE OUTPUT ${vqr_debian}/lintian-overrides CONTENT "${vqr_overrides}")
find_program(VQR_GZIP gzip)
configure_file(cmake/debian_extras.cmake.in ${vqr_debian}/extras.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${vqr_debian}/extras.cmake)

# The source package (cpack --config CPackSourceConfig.cmake) leaves out the history, the build
# folders, fuzzing findings and work files that a trapped run left in a sample league.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build[^/]*/" "/fuzz/findings/"
                              "/examples/[^/]+/(PLANNET|PLANREG|PLANSCR|ANETPLY)\\.TXT$")

include(CPack)
