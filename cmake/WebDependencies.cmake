# The browser build's libraries: built by scripts/web-deps into GIN_WEB_PREFIX with Emscripten, from
# Debian's source packages; the header-only ones copied from the desktop's Debian packages. The targets
# carry the desktop's names, so the libraries' CMake lines are the same for both builds.
if(NOT GIN_WEB_PREFIX OR NOT EXISTS ${GIN_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "The web libraries are missing: run scripts/deps --web (or make web)")
endif()

function(_gin_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(_libs)
  foreach(_lib IN LISTS ARGN)
    list(APPEND _libs ${GIN_WEB_PREFIX}/lib/${_lib})
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${_libs}"
                        INTERFACE_INCLUDE_DIRECTORIES "${GIN_WEB_PREFIX}/include;${GIN_WEB_PREFIX}/include/SDL2")
endfunction()

_gin_web_library(SDL2::SDL2 libSDL2.a)
_gin_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a libfreetype.a)
_gin_web_library(SDL2_image::SDL2_image libSDL2_image.a)
_gin_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
_gin_web_library(fmt::fmt)
set_property(TARGET fmt::fmt PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
_gin_web_library(nlohmann_json::nlohmann_json)
# What the page does without: fontconfig (the font is packaged), libsndfile (no music cache), OpenSSL
# (the deal's SHA-256 is our own there), SQLite (the preferences are a file in the browser's storage),
# threads (one thread: no SharedArrayBuffer needed).
foreach(_none Fontconfig::Fontconfig PkgConfig::SndFile OpenSSL::Crypto SQLite::SQLite3 Threads::Threads)
  add_library(${_none} INTERFACE IMPORTED GLOBAL)
endforeach()

# Emscripten 3.1.6's libc++ has <experimental/coroutine> only.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include)
