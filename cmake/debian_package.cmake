# The Debian package of the dialog and the command-line tool, made by
# `cpack -G DEB` in a release build: tamsio_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamsio)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Balances chemical equations (dialog and command-line tool)")
set(CPACK_PACKAGE_DESCRIPTION
  "korvel balances a chemical equation typed into a small dialog; korvel-cli balances equations given as arguments or read from standard input, one a line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tamsio 项目")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The run-time libraries (Qt, GMP, the C++ library) come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Chinese glyphs for the dialog, and Qt's own texts in Chinese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
include(CPack)

# Unpacks the package and runs the tool inside it; only release builds are
# packaged, and only they run this.
find_program(KORVEL_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(KORVEL_DPKG_DEB dpkg-deb)
if(KORVEL_BUILD_TESTS AND KORVEL_BUILD_UI AND CMAKE_BUILD_TYPE STREQUAL "Release"
   AND KORVEL_DPKG_SHLIBDEPS AND KORVEL_DPKG_DEB)
  add_test(NAME DebianPackage COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-deb.sh ${PROJECT_BINARY_DIR} ${CMAKE_CPACK_COMMAND})
endif()
