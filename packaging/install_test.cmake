# Run as: cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -P install_test.cmake
# Installs into a fresh prefix, validates the desktop entry and the AppStream metainfo, checks the icon
# sizes, and starts the installed game headless from the desktop entry's command line.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()

set(desktop ${prefix}/share/applications/${APP_ID}.desktop)
set(metainfo ${prefix}/share/metainfo/${APP_ID}.metainfo.xml)
foreach(file games/gin-rummy games/gin-rummy-verify-deal share/games/gin-rummy/localization/en.json
             share/games/gin-rummy/game_settings.json share/man/man6/gin-rummy.6.gz
             share/man/man6/gin-rummy-verify-deal.6.gz share/doc/gin-rummy/copyright share/doc/gin-rummy/changelog.gz)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()

execute_process(COMMAND desktop-file-validate ${desktop} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}${err}")
endif()
execute_process(COMMAND appstreamcli validate --no-net ${metainfo} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate: ${out}${err}")
endif()

# Each icon is a PNG of its folder's size (width and height in the IHDR chunk).
foreach(size 48 64 128 256 512)
  set(icon ${prefix}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "no ${size}px icon")
  endif()
  file(READ ${icon} header OFFSET 16 LIMIT 8 HEX)
  math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${expected}" 2 -1 digits)
  string(LENGTH "${digits}" length)
  while(length LESS 8)
    string(PREPEND digits 0)
    string(LENGTH "${digits}" length)
  endwhile()
  if(NOT header STREQUAL "${digits}${digits}")
    message(FATAL_ERROR "the ${size}px icon is not ${size}x${size}: ${header}")
  endif()
endforeach()

# The menu entry's command names the program in the prefix, which reads its assets from the prefix.
file(STRINGS ${desktop} exec REGEX "^Exec=")
string(REPLACE "Exec=" "" exec "${exec}")
if(NOT exec STREQUAL "${prefix}/games/gin-rummy")
  message(FATAL_ERROR "the menu entry starts '${exec}', not the installed program")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy
                        ${exec} --headless --frames 30 --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${rc}): ${out}${err}")
endif()
file(READ ${WORK_DIR}/data/gin-rummy.log log)
if(NOT log MATCHES "Assets: ${prefix}/share/games/gin-rummy")
  message(FATAL_ERROR "the installed game did not read its assets from the prefix:\n${log}")
endif()
