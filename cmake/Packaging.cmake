# The Debian package, made with "cpack -G DEB" in a build tree. It holds
# what the install rules lay out, under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvel developers")
# Who answers for the package; a packager sets their own address.
set(QUORVEL_PACKAGE_MAINTAINER "The Quorvel developers <developers@quorvel.example>"
    CACHE STRING "Maintainer of the Debian package: name <address>")
set(CPACK_PACKAGE_CONTACT "${QUORVEL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Countdown timer with an audible alarm")
# Lines of the long description as the package tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "A small desktop countdown timer. Enter hours, minutes and seconds, or"
       "pick the three- or five-minute preset, and press Start: the window"
       "counts the time down to the hundredth of a second and plays a chime"
       "when it reaches zero.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps. Three needs it cannot see are named
# here: the Japanese gothic face the window draws its texts in; Qt's
# window-system plugins, loaded at run time (Qt only recommends them, and
# without them no window opens); and SDL2, which the program loads with
# dlopen at the first alarm, so that no link to it is left for shlibdeps to
# find (2.0.12: the version SDL's symbols file gives every function the
# program looks up, as shlibdeps would have).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-qpa-plugins, libsdl2-2.0-0 (>= 2.0.12)")

include(CPack)
