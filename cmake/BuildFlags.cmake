# Warnings and hardening of the project's own code.

# Warnings are errors where developers and CI build (the dev preset), so a new one stops the build;
# elsewhere (a newer compiler on a player's machine) they stay warnings.
option(GIN_WERROR "Treat warnings as errors" OFF)
if(GIN_WERROR)
  add_compile_options(-Werror)
endif()

# The hardening Debian builds its packages with (dpkg-buildflags, hardening=+all): fortified libc
# calls need optimisation, so only the optimised builds get them.
# (Not in the page: a WebAssembly module has no ELF to harden.)
if(NOT GIN_FUZZ AND NOT EMSCRIPTEN AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection
                      -fcf-protection -Wformat -Werror=format-security)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

# Rebuilds after `make clean`, a branch switch or a second build folder come from ccache's cache when
# it is installed (it is not needed).
find_program(GIN_CCACHE ccache)
if(GIN_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${GIN_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${GIN_CCACHE})
endif()
