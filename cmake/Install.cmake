# Desktop installation: `cmake --install` into any prefix, and `make package` (CPack) for a .deb.
# The layout is Debian's for games, whatever the prefix:
#   games/gin-rummy, games/gin-rummy-verify-deal
#   share/games/gin-rummy/      the data assets (found from the program's folder at run time); the
#                               player's data stays in the XDG data folder (share/gin-rummy), apart
#   share/applications/, share/metainfo/, share/icons/hicolor/NxN/apps/, share/man/man6/,
#   share/doc/gin-rummy/        copyright and changelog
include(GNUInstallDirs)

set(GIN_INSTALL_GAMESDIR games CACHE STRING "Where the programs are installed, below the prefix")
set(GIN_INSTALL_ASSETSDIR ${CMAKE_INSTALL_DATADIR}/games/gin-rummy CACHE STRING
    "Where the data assets are installed, below the prefix")

set(GIN_APP_ID com.corvanelab.GinRummy)
set(GIN_EXEC_NAME gin-rummy)
set(_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(_generated ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS gin-rummy RUNTIME DESTINATION ${GIN_INSTALL_GAMESDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${GIN_INSTALL_ASSETSDIR}
        PATTERN "*.md" EXCLUDE)

configure_file(${_packaging}/${GIN_APP_ID}.metainfo.xml.in ${_generated}/${GIN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_generated}/${GIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The menu entry starts the program by its full path (a games folder need not be on PATH), which is
# only known at install time: `cmake --install --prefix` may name another prefix than the configured one.
install(CODE "
  set(GIN_EXEC \"\${CMAKE_INSTALL_PREFIX}/${GIN_INSTALL_GAMESDIR}/${GIN_EXEC_NAME}\")
  set(GIN_APP_ID ${GIN_APP_ID})
  configure_file(${_packaging}/${GIN_APP_ID}.desktop.in ${_generated}/install/${GIN_APP_ID}.desktop @ONLY)
")
install(FILES ${_generated}/install/${GIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Debian ships manual pages and the changelog compressed, without time stamps.
set(_compressed)
foreach(_page gin-rummy.6 gin-rummy-verify-deal.6)
  configure_file(${_packaging}/${_page}.in ${_generated}/${_page} @ONLY)
  add_custom_command(OUTPUT ${_generated}/${_page}.gz
                     COMMAND gzip -9nc ${_generated}/${_page} > ${_generated}/${_page}.gz
                     DEPENDS ${_packaging}/${_page}.in
                     COMMENT "Compressing the manual page ${_page}")
  list(APPEND _compressed ${_generated}/${_page}.gz)
  install(FILES ${_generated}/${_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
add_custom_command(OUTPUT ${_generated}/changelog.gz
                   COMMAND gzip -9nc ${_packaging}/changelog > ${_generated}/changelog.gz
                   DEPENDS ${_packaging}/changelog
                   COMMENT "Compressing the changelog")
add_custom_target(manual-page ALL DEPENDS ${_compressed} ${_generated}/changelog.gz)
install(FILES ${_generated}/changelog.gz ${_packaging}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gin-rummy)

# The package: its dependencies are the Debian runtime packages the programs link (found by
# dpkg-shlibdeps) and the font and font lookup the game draws its texts with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gin-rummy)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR CorvaneLab)
set(CPACK_PACKAGE_CONTACT "CorvaneLab <games@corvanelab.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-handed gin rummy against the computer")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Play two-handed gin rummy against a computer opponent: five levels or one\n"
    "that follows your play, hints, whole games with box and game bonuses.\n"
    "Every shuffle is sealed with a SHA-256 commitment shown before the first\n"
    "card and revealed at the round's end, so anyone can check the deal.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fontconfig")
# Run by cpack: a package without its library dependencies would not start on a clean system.
set(CPACK_PROJECT_CONFIG_FILE ${_packaging}/cpack_checks.cmake)
include(CPack)

if(GIN_TESTS)
  enable_testing()  # read before the top level enables testing
  add_test(NAME install_tree
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR}/install-test
                   -DAPP_ID=${GIN_APP_ID} -P ${_packaging}/install_test.cmake)
  set_tests_properties(install_tree PROPERTIES TIMEOUT 300 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endif()
