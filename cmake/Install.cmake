# Desktop installation: `cmake --install` into any prefix, and `make package` (CPack) for a .deb.
#   bin/gin-rummy, bin/gin-rummy-verify-deal
#   share/gin-rummy/            the data assets (found from the program's folder at run time)
#   share/applications/, share/metainfo/, share/icons/hicolor/NxN/apps/, share/man/man6/
include(GNUInstallDirs)

set(GIN_APP_ID com.corvanelab.GinRummy)
set(GIN_EXEC_NAME gin-rummy)
set(_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(_generated ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS gin-rummy RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gin-rummy
        PATTERN "*.md" EXCLUDE)

configure_file(${_packaging}/${GIN_APP_ID}.desktop.in ${_generated}/${GIN_APP_ID}.desktop @ONLY)
configure_file(${_packaging}/${GIN_APP_ID}.metainfo.xml.in ${_generated}/${GIN_APP_ID}.metainfo.xml @ONLY)
configure_file(${_packaging}/gin-rummy.6.in ${_generated}/gin-rummy.6 @ONLY)
install(FILES ${_generated}/${GIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_generated}/${GIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian ships manual pages compressed.
add_custom_command(OUTPUT ${_generated}/gin-rummy.6.gz
                   COMMAND gzip -9nc ${_generated}/gin-rummy.6 > ${_generated}/gin-rummy.6.gz
                   DEPENDS ${_packaging}/gin-rummy.6.in
                   COMMENT "Compressing the manual page")
add_custom_target(manual-page ALL DEPENDS ${_generated}/gin-rummy.6.gz)
install(FILES ${_generated}/gin-rummy.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The package: its dependencies are the Debian runtime packages the programs link (found by
# dpkg-shlibdeps) and the font and font lookup the game draws its texts with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gin-rummy)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR CorvaneLab)
set(CPACK_PACKAGE_CONTACT "CorvaneLab <games@corvanelab.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-handed gin rummy against the computer")
set(CPACK_PACKAGE_DESCRIPTION
    "Play two-handed gin rummy against a computer opponent: five levels or one that follows your play,\n"
    "hints, whole games with box and game bonuses. Every shuffle is sealed with a SHA-256 commitment\n"
    "shown before the first card and revealed at the round's end, so anyone can check the deal.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fontconfig")
include(CPack)

if(GIN_TESTS)
  enable_testing()  # read before the top level enables testing
  add_test(NAME install_tree
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR}/install-test
                   -DAPP_ID=${GIN_APP_ID} -P ${_packaging}/install_test.cmake)
  set_tests_properties(install_tree PROPERTIES TIMEOUT 300 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endif()
