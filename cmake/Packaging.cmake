# A Debian package of the installed tree: `cpack -G DEB` in the build folder writes
# dovrik_<version>_<architecture>.deb, laid out under /usr.

# The developers, as the metainfo and the package name them; the maintainer signs the package and
# its changelog, and a packager who is not the developers sets their own.
set(DOVRIK_DEVELOPERS "The Dovrik developers")
set(DOVRIK_MAINTAINER "${DOVRIK_DEVELOPERS} <dovrik@users.noreply.github.com>" CACHE STRING
    "Maintainer of the Debian package and signer of its changelog, as 'Name <address>'")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dovrik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${DOVRIK_DEVELOPERS}")
set(CPACK_PACKAGE_CONTACT "${DOVRIK_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draws typed text as a side-by-side stereo pair")
# Line breaks kept short: the package's description is shown as it stands.
set(CPACK_PACKAGE_DESCRIPTION "Dovrik turns a few lines of typed text into a side-by-side stereo pair
for free viewing. Every line is drawn twice, in a left and a right panel;
characters between two depth markers are shifted in opposite directions in
the two panels, so that they float above the page when the panels are fused.
The desktop program shows a live preview and saves the pair as a BMP image;
dovrik-render draws the same images from scripts, without a display.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package carries no debug information. CPack's strip leaves the compiler's notes
# (".comment"), which PackageStrip.cmake takes.
set(CPACK_STRIP_FILES ON)
set(CPACK_DOVRIK_OBJCOPY ${CMAKE_OBJCOPY})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DOVRIK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CPACK_PACKAGE_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps, run by PackageDepends.cmake rather than by CPack's
# CPACK_DEBIAN_PACKAGE_SHLIBDEPS, which would also give the package maintainer scripts that run
# ldconfig for any library below /usr/lib; the visual-styles library in its private folder is
# opened by its full path and needs none. No library brings in the fonts that the Windows faces of
# settings files map to (IPA) and that the toolkit falls back to (DejaVu).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageStrip.cmake
    ${PROJECT_SOURCE_DIR}/cmake/PackageDepends.cmake)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-dejavu-core")
# Without Qt's translations the toolkit's own dialogs speak English in a Japanese window.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)

include(CPack)
