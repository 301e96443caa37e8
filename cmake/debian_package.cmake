# The Debian package of the dialog and the command-line tool, made by
# `cpack -G DEB` in a release build: tamsio_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamsio)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Balances chemical equations (dialog and command-line tool)")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
  "korvel balances a chemical equation typed into a small dialog, whose texts are
in simplified Chinese; korvel-cli balances equations given as arguments or read
from standard input, one a line, for scripts and batch use.
Both read equations as secondary-school textbooks write them: element symbols,
bracket groups, charges (Fe^3+, e^-), hydrate dots and full-width input. Each
answer has whole-number coefficients, or is one fixed message that says what is
wrong with the input.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# No one reads mail for the project yet: the reserved domain says so honestly.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tamsio 项目 <maintainers@tamsio.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The run-time libraries (Qt, the C++ library) come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Chinese glyphs for the dialog, and Qt's own texts in Chinese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
include(CPack)

# The copyright file and the changelog, gzip'd, where Debian looks for them.
include(GNUInstallDirs)
find_program(KORVEL_GZIP gzip REQUIRED)
set(debian_dir ${CMAKE_BINARY_DIR}/debian)
add_custom_command(OUTPUT ${debian_dir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/res/debian/changelog ${debian_dir}/changelog
  COMMAND ${KORVEL_GZIP} -9nf ${debian_dir}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/res/debian/changelog
  VERBATIM)
add_custom_target(korvel_changelog ALL DEPENDS ${debian_dir}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/res/debian/copyright ${debian_dir}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tamsio)

# Makes the package, checks it with lintian, unpacks it and runs the tool
# inside; only release builds are packaged, and only they run this.
find_program(KORVEL_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(KORVEL_DPKG_DEB dpkg-deb)
if(KORVEL_BUILD_TESTS AND KORVEL_BUILD_UI AND CMAKE_BUILD_TYPE STREQUAL "Release"
   AND KORVEL_DPKG_SHLIBDEPS AND KORVEL_DPKG_DEB)
  add_test(NAME DebianPackage COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-deb.sh ${PROJECT_BINARY_DIR} ${CMAKE_CPACK_COMMAND})
endif()
