# A Debian package of what `cmake --install` installs: `cmake --build build
# --target package`. Its dependencies are read off the binaries by
# dpkg-shlibdeps; only what the program loads by name at run time is listed here.
include(GNUInstallDirs)

# Debian wants the changelog and the manual page compressed reproducibly (no
# name, no time stamp).
find_program(GZIP gzip REQUIRED)
set(vantreel_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${vantreel_changelog}
    COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${vantreel_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
    COMMENT "Compressing the package's changelog")
set(vantreel_manual ${CMAKE_BINARY_DIR}/packaging/vantreel.1.gz)
add_custom_command(OUTPUT ${vantreel_manual}
    COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/vantreel.1 > ${vantreel_manual}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/vantreel.1
    COMMENT "Compressing the manual page")
add_custom_target(vantreel_package_docs ALL DEPENDS ${vantreel_changelog} ${vantreel_manual})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${vantreel_changelog}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vantreel)
install(FILES ${vantreel_manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantreel)
set(CPACK_PACKAGE_VENDOR "Vantreel developers")
set(CPACK_PACKAGE_CONTACT "${VANTREEL_AUTHOR_NAME} <${VANTREEL_AUTHOR_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Reads a forex news feed, imports a broker's economic calendar, shows the
events of one day and currency pair in an indicator panel and writes a chart
script that marks them. A clock line shows the time in Central Europe, at
Greenwich and in New York, and two browser windows open economic calendars,
analyses, charts and interest rates.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads the SVG icon engine as a plug-in, which no binary links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
include(CPack)
