# Folder-based targets: every .cpp below the listed folders belongs to the target, so adding a file
# needs no CMake edit. Include paths are relative to the repository root ("rules/Card.h").

# Unity builds (the dev preset): a target's sources are compiled a few at a time as one translation
# unit, which roughly halves a first build (the headers and their templates are compiled once per
# batch, not once per file). Files whose file-local names (anonymous namespaces, statics) clash with
# another file's of the same target are compiled on their own; when a new clash breaks the build,
# rename the new name or add its file here.
option(GIN_UNITY "Compile the game's targets as unity builds" OFF)
set(GIN_UNITY_BATCH 8 CACHE STRING "Sources per unity batch (0: a whole target at once, which shows every clash)")
set(GIN_UNITY_ALONE
    engine/routine/RoutineScheduler.cpp engine/tween/TweenCore.cpp engine/audio/SoundSynthesizer.cpp
    engine/render/ExactTriangles.cpp engine/core/X11FullScreen.cpp tests/engine_window/WindowPlacementTests.cpp
    rules/GameSettings.cpp ai/SearchDecisionMaker.cpp preferences/SettingsControllerData.cpp
    online/LeaderboardPopup.cpp online/TierUnlockedPopup.cpp table/TableSceneBuilder.cpp flow/WaitForPlayerState.cpp
    tests/rules/meld_calculator_test.cpp tests/rules/game_moves_test.cpp tests/rules/game_round_test.cpp
    tests/rules/game_record_test.cpp tests/rules/split_after_discard_test.cpp tests/rules/game_deal_test.cpp
    tests/rules/deal_commitment_test.cpp tests/rules/computer_actions_test.cpp tests/rules/computer_playthrough_test.cpp
    tests/app/tutorial_text_fit_test.cpp)

function(_gin_unity target)
  if(NOT GIN_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${GIN_UNITY_BATCH})
  # A .cpp included into a batch counts as a header for g++, which then warns about every coroutine
  # frame or lambda type it defines; that warning is about headers shared between files, not these.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  get_target_property(_sources ${target} SOURCES)
  foreach(_file IN LISTS GIN_UNITY_ALONE)
    if(${CMAKE_SOURCE_DIR}/${_file} IN_LIST _sources)
      set_source_files_properties(${CMAKE_SOURCE_DIR}/${_file} TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

function(_gin_sources out)
  set(_all)
  foreach(_dir IN LISTS ARGN)
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${_dir}/*.cpp)
    list(APPEND _all ${_src})
  endforeach()
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

function(gin_library name)
  cmake_parse_arguments(G "" "" "DIRS;DEPS" ${ARGN})
  _gin_sources(_src ${G_DIRS})
  if(_src)
    add_library(${name} STATIC ${_src})
    _gin_unity(${name})
    set(_scope PUBLIC)
  else()
    add_library(${name} INTERFACE)   # nothing built there yet
    set(_scope INTERFACE)
  endif()
  target_include_directories(${name} ${_scope} ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} ${_scope} ${G_DEPS} Threads::Threads)
  if(GIN_DEV_DIAGNOSTICS)
    target_compile_definitions(${name} ${_scope} GIN_DEV_DIAGNOSTICS=1)
  endif()
endfunction()

function(gin_executable name)
  cmake_parse_arguments(G "" "" "DIRS;DEPS" ${ARGN})
  _gin_sources(_src ${G_DIRS})
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${G_DEPS})
  target_compile_definitions(${name} PRIVATE GIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# One GoogleTest runner per area: tests/<area>/*.cpp -> <area>_tests, registered with ctest.
# WINDOW marks runners that need a display: each runs on an Xvfb server of its own (tests/with-xvfb).
function(gin_test area)
  cmake_parse_arguments(G "WINDOW" "TIMEOUT" "DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${area}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${area}_tests ${_src})
  _gin_unity(${area}_tests)
  target_link_libraries(${area}_tests PRIVATE ${G_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${area}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${area}_tests PRIVATE GIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             GIN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(NOT G_TIMEOUT)
    set(G_TIMEOUT 600)
  endif()
  set(_env "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")
  if(G_WINDOW)
    find_program(XVFB Xvfb REQUIRED)
    add_test(NAME ${area} COMMAND ${CMAKE_SOURCE_DIR}/tests/with-xvfb 1920x1080x24 $<TARGET_FILE:${area}_tests>)
    set(_env "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
  else()
    add_test(NAME ${area} COMMAND ${area}_tests)
  endif()
  set_tests_properties(${area} PROPERTIES TIMEOUT ${G_TIMEOUT} ENVIRONMENT "${_env}")
endfunction()

# One Google Benchmark program per bench/<name>.cpp.
function(gin_bench file)
  cmake_parse_arguments(G "" "" "DEPS" ${ARGN})
  get_filename_component(_name ${file} NAME_WE)
  add_executable(${_name} ${file})
  target_link_libraries(${_name} PRIVATE ${G_DEPS} benchmark::benchmark)
endfunction()
