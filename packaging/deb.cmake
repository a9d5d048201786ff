# The Debian package, made by CPack from the install rules: `make deb`.
# The package installs under /usr whatever the build's own prefix is.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavlo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen text editor for the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavlo edits many files at once in horizontal windows and is driven by\n"
    "WordStar-style keys, pull-down menus and keyboard macros. It has line,\n"
    "character and column blocks, undelete, search and replace, bracket\n"
    "matching, sorting, box drawing, word wrap and paragraph reformatting,\n"
    "printing, a shell, a help screen and an ASCII chart.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "Tavlo maintainers <maintainers@users.noreply.c-seed-b712c28e.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are exactly the libraries the binary links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A Debian package carries its changelog; the program has no other use for
# one, so it is added to the package's tree only.
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian.in
               ${CMAKE_BINARY_DIR}/changelog.Debian @ONLY)
set(CPACK_TAVLO_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.Debian)
set(CPACK_TAVLO_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/add_changelog.cmake)
include(CPack)
