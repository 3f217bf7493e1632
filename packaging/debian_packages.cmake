# The two Debian packages (cpack, as make package runs it in a build configured
# for /usr). Their library dependencies come from dpkg-shlibdeps; what the
# programs need besides libraries is named here.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VENDOR "The Pebbleward developers")
set(CPACK_PACKAGE_CONTACT "Pebbleward developers <developers@pebbleward.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL app server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE pebbleward)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Maintainer scripts 0755 and conffiles 0644, whatever the checkout's modes.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_APP_PACKAGE_NAME pebbleward)
set(CPACK_DEBIAN_APP_PACKAGE_SECTION education)
# The camera is the desktop's file chooser.
set(CPACK_DEBIAN_APP_PACKAGE_RECOMMENDS "zenity | kdialog")
set(CPACK_COMPONENT_APP_DESCRIPTION
    "writing and words for young children
Children trace capital and small letters, digits and Chinese characters over
guide markers, hear them in English, Mandarin and Cantonese, and play a
picture word quiz of nine levels whose totals go to online leaderboards.
It runs in a window shaped like a phone's screen.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME pebbleward-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
# adduser for the service's user; iso-codes for the country names of the lists.
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser, iso-codes")
set(CPACK_COMPONENT_SERVER_DESCRIPTION
    "ranking service of Pebbleward's leaderboards
Registers the app's players, keeps their profiles, photos and quiz totals,
and answers the leaderboards, on SQLite for a classroom or a family or on
PostgreSQL for many processes. It runs as a systemd service of its own user,
its data in /var/lib/pebbleward-server and its options in
/etc/default/pebbleward-server.")
configure_file(server/conffiles.in server/conffiles @ONLY)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_SOURCE_DIR}/server/postinst ${CMAKE_CURRENT_SOURCE_DIR}/server/prerm
    ${CMAKE_CURRENT_SOURCE_DIR}/server/postrm ${CMAKE_CURRENT_BINARY_DIR}/server/conffiles)

# A build for another prefix would put the service's files under /usr/etc.
configure_file(refuse_other_prefix.cmake.in refuse_other_prefix.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/refuse_other_prefix.cmake)
include(CPack)
