# `make package`: one Debian package of the program and the kit, installed
# under /usr: the program with its menu entry, the kit's libraries with the
# engine, and the headers and CMake package for building on the kit.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME checkgrid)
set(CPACK_PACKAGE_VENDOR "checkgrid")
set(CPACK_PACKAGE_CONTACT "checkgrid maintainers <checkgrid@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Data-aware grid showing non-Boolean fields as check boxes, and its Qt 6 kit")
set(CPACK_PACKAGE_DESCRIPTION
    "CheckGrid is one window over an in-memory record set whose integer and text fields
are shown and toggled as check boxes in a grid. It comes with the checkgrid kit:
the record set (checkgrid::data), the Qt 6 widgets (checkgrid::controls), the
kit for Qt's item views (checkgrid::itemviews) and the QML module Checkgrid
(checkgrid::quick) as shared libraries, with headers and a CMake package for find_package(checkgrid).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The run-time libraries the program and the kit link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The QML modules that the kit's own QML module imports, which no library links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qml6-module-qtquick, qml6-module-qtquick-controls")
# Building on the kit needs Qt's development files and CMake.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-base-dev, qt6-declarative-dev, cmake, g++")
include(CPack)
