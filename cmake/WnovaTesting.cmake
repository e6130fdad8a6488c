# Helpers for tests, fuzz targets and benchmarks.
include_guard(GLOBAL)

find_package(GTest QUIET)
find_package(benchmark QUIET)
include(GoogleTest)

# wnova_add_test(NAME SOURCES ... LIBS ... [GUI] [LABELS ...] [LAUNCHER ...])
# One GoogleTest executable; every test case becomes a CTest test.
# GUI tests run on the offscreen platform and are skipped when WNOVA_GUI is off;
# they get the window test main (tests/fixtures/gui) and the settings fixtures.
# A folder may set WNOVA_TEST_EXTRA_LABELS to label all of its tests.
function(wnova_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;LABELS;LAUNCHER" ${ARGN})
  if(T_GUI AND NOT WNOVA_GUI)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE ${T_LIBS} wnova_fixtures_gui wnova_fixtures_settings GTest::gtest Qt6::Core)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Qt6::Core)
  endif()
  target_compile_definitions(${name} PRIVATE
    WNOVA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    WNOVA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(labels ${T_LABELS} ${WNOVA_TEST_EXTRA_LABELS})
  if(T_GUI)
    list(APPEND labels gui)
  else()
    list(APPEND labels core)
  endif()
  set(env "QT_QPA_PLATFORM=offscreen" "LANG=C.UTF-8" "LC_ALL=C.UTF-8" "TZ=UTC"
          "ASAN_OPTIONS=detect_leaks=0")
  if(T_LAUNCHER)
    # A wrapped executable (for example under dbus-run-session) runs as one test.
    add_test(NAME ${name} COMMAND ${T_LAUNCHER} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}")
  else()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}")
  endif()
endfunction()

# wnova_add_fuzz(NAME SOURCES ... LIBS ... CORPUS dir [MAX_LEN bytes])
# With WNOVA_FUZZ a libFuzzer binary; otherwise the same entry point driven
# over the seed corpus by a small main, run as a core test. MAX_LEN (4096 when
# not given) is the largest input scripts/fuzz.sh lets the fuzzer make.
function(wnova_add_fuzz name)
  cmake_parse_arguments(F "" "CORPUS;MAX_LEN" "SOURCES;LIBS" ${ARGN})
  if(NOT F_MAX_LEN)
    set(F_MAX_LEN 4096)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS} Qt6::Core)
  if(WNOVA_FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY WNOVA_FUZZ_TARGETS ${name})
    set_property(GLOBAL APPEND PROPERTY WNOVA_FUZZ_CORPORA ${F_CORPUS})
    set_property(GLOBAL APPEND PROPERTY WNOVA_FUZZ_MAX_LENS ${F_MAX_LEN})
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz/FuzzReplayMain.cpp)
  endif()
  if(WNOVA_FUZZ)
    add_test(NAME ${name} COMMAND ${name} -runs=0 ${F_CORPUS})
  else()
    add_test(NAME ${name} COMMAND ${name} ${F_CORPUS})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "core;fuzz"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;TZ=UTC;ASAN_OPTIONS=detect_leaks=0")
endfunction()

# wnova_add_bench(NAME SOURCES ... LIBS ...)
function(wnova_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main Qt6::Core)
  target_compile_definitions(${name} PRIVATE WNOVA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
