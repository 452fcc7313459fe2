# Debian 12 packages (scripts/deps installs them).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(Threads REQUIRED)
# The desktop window asks the X server itself whether a window manager can make it full screen.
find_package(X11)
# SHA-256 of the deal commitments.
find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto)
if(GIN_TESTS)
  find_package(GTest REQUIRED)
endif()
if(GIN_BENCH)
  find_package(benchmark REQUIRED)
endif()

# SDL2_ttf, SDL2_image and SDL2_mixer ship pkg-config files but no CMake config on Debian 12.
foreach(_lib ttf image mixer)
  string(TOUPPER ${_lib} _up)
  pkg_check_modules(SDL2_${_up} REQUIRED IMPORTED_TARGET SDL2_${_lib})
endforeach()
add_library(SDL2_ttf::SDL2_ttf ALIAS PkgConfig::SDL2_TTF)
add_library(SDL2_image::SDL2_image ALIAS PkgConfig::SDL2_IMAGE)
add_library(SDL2_mixer::SDL2_mixer ALIAS PkgConfig::SDL2_MIXER)
# The music cache: made tracks kept as FLAC and streamed back (libsndfile reads and writes it).
pkg_check_modules(SndFile REQUIRED IMPORTED_TARGET sndfile)
