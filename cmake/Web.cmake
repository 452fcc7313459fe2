# The browser build: build/web/index.html with its .js, .wasm and .data (the assets and the font).
# Every engine and game library is the desktop's; what differs is here and in engine/web/ and app/web/.

# One thread and C++ exceptions (the game catches them) in every object, the libraries' too.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
foreach(_target IN ITEMS engine_core engine_platform engine_ui engine_audio engine_native game_storage game_rules
                         game_ai game_preferences game_ui game_table game_tutorial game_online game_services game_flow)
  target_compile_options(${_target} PRIVATE -fexceptions -Wno-deprecated-experimental-coroutine)
endforeach()

# The preferences are a file in the browser's storage instead of SQLite.
get_target_property(_platform_src engine_platform SOURCES)
list(FILTER _platform_src EXCLUDE REGEX "/engine/platform/PreferenceStore\\.cpp$")
set_property(TARGET engine_platform PROPERTY SOURCES ${_platform_src})
file(GLOB _web_engine_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/web/*.cpp)
target_sources(engine_platform PRIVATE ${_web_engine_src})

file(GLOB _app_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
# The page has no command line: its own main() in app/web/.
list(REMOVE_ITEM _app_src ${CMAKE_SOURCE_DIR}/app/main.cpp ${CMAKE_SOURCE_DIR}/app/GameHost.cpp
     ${CMAKE_SOURCE_DIR}/app/CommandLine.cpp ${CMAKE_SOURCE_DIR}/app/LaunchOptions.cpp)
add_executable(gin-rummy-web ${_app_src})
target_link_libraries(gin-rummy-web PRIVATE game)
target_compile_options(gin-rummy-web PRIVATE -fexceptions -Wno-deprecated-experimental-coroutine)
set(_out ${GIN_WEB_OUT})
set(_fonts /usr/share/fonts/truetype/dejavu)
# The page is ours (app/web/index.html) and loads index.js; Emscripten writes the .js, .wasm and .data.
set_target_properties(gin-rummy-web PROPERTIES OUTPUT_NAME index SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${_out})
add_custom_command(TARGET gin-rummy-web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/app/web/index.html ${_out}/index.html)
target_link_options(gin-rummy-web PRIVATE
  -fexceptions
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXPORTED_FUNCTIONS=_main,_gin_wake,_gin_storage_failed,_gin_test_probe,_gin_test_links,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS
  -lidbfs.js
  # SDL's audio resumes the browser's audio context at the first touch, click or key through these.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/web/library-functions.json
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/page.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${_fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${_fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET gin-rummy-web APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/web/index.html ${CMAKE_SOURCE_DIR}/app/web/page.js)
