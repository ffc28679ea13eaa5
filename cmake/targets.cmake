# One way to declare our own targets, so that warnings and include roots agree everywhere.
set(NR_WARNINGS -Wall -Wextra -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 at -O2 and above reports overlapping copies inside std::string's operator+ that
  # are not there.
  list(APPEND NR_WARNINGS -Wno-restrict)
endif()
if(NR_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 with the sanitizers and optimisation reports uninitialised reads inside the standard
  # library (std::function in std::regex) that are not there.
  list(APPEND NR_WARNINGS -Wno-maybe-uninitialized)
endif()

function(nr_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${NR_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# A test executable: its cases are discovered by ctest when the tests run.
# RUNS_GAME: the test starts the built game (tests/support/game_run.h), so it needs the game
# built first and knows where it and the source tree are.
function(nr_test name)
  cmake_parse_arguments(ARG "RUNS_GAME" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${NR_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  if(ARG_RUNS_GAME)
    add_dependencies(${name} ninerider)
    target_link_libraries(${name} PRIVATE nr_store nlohmann_json::nlohmann_json)
    target_compile_definitions(${name} PRIVATE NINERIDER_EXE="$<TARGET_FILE:ninerider>"
                                               NR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "NR_BUILD_DIR=${PROJECT_BINARY_DIR}")
endfunction()

function(nr_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${NR_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
