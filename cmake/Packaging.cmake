# `cpack -G DEB` in the build tree makes emberpot_VERSION_ARCH.deb; scripts/package.sh builds a
# Release tree for it. The dependencies come from the binaries themselves (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME emberpot)
set(CPACK_PACKAGE_VENDOR "The Emberpot developers")
set(CPACK_PACKAGE_CONTACT "The Emberpot developers <developers@emberpot.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pixel-art cauldron that feeds files to the Bin")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://emberpot.org/)
# Feed Copied Files reads a Wayland compositor's clipboard through wl-paste; without it, the copy
# of a Wayland program reaches Emberpot only once one of its windows has had the focus.
# Caja reads the "Feed to Emberpot" action in share/file-manager/actions only through the
# caja-actions extension (it needs the extension library, not Caja itself).
# Qt's own translations give its standard buttons and dialogs the interface's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wl-clipboard, caja-actions, qt6-translations-l10n")
# Files and folders owned by root and readable by all, whatever the builder's umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# CPack puts the summary first and indents these lines beneath it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Emberpot is an animated pixel-art cauldron in a small tile at the bottom of the
screen. Files dropped on it, or fed from the file manager's “Feed to Emberpot”,
go to the Bin (the freedesktop.org Trash, so Put Back still works) or, in
dissolve mode, are deleted for good. It keeps totals, a week chart,
achievements and cauldron skins.

The package also holds emberpot-render, which draws the cauldron's art and
sound without the application.")

include(CPack)
