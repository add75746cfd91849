# Shared build helpers.

# A program or shared library of the installation: it lands in root/Bin and
# finds its sibling libraries through $ORIGIN.
function(corvina_deliverable target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CORVINA_BIN}
    LIBRARY_OUTPUT_DIRECTORY ${CORVINA_BIN}
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
endfunction()

# Test files parse the same heavy headers (GoogleTest, GTK, Boost, the
# product's own) over and over; compiled in batches of this many they parse
# them once a batch. Bigger batches cost less in all but rebuild more for one
# changed test file and leave fewer steps to run side by side.
set(CORVINA_TEST_UNITY_BATCH 8 CACHE STRING
  "Test files compiled together in one unity batch (0: a whole test program)")

# corvina_tests(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>]
#               [EACH_TEST_ALONE])
# One GoogleTest program. CORVINA_ROOT names the tests' copy of the
# installation, never the build's own.
# The program runs whole as one ctest test: starting a process for each of
# some 3,000 tests, every one loading GTK and the program's libraries, cost
# more than the tests themselves. Its failures are named in its output.
# Window programs (LABELS gui) and programs given EACH_TEST_ALONE, whose
# tests share process-wide state, run each test in a process of its own as a
# ctest test of its own; a parameterised case is named by its suite's name
# generator, not by a dump of its parameter's bytes.
function(corvina_tests name)
  cmake_parse_arguments(T "EACH_TEST_ALONE" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  # The tests' own code needs no full optimisation and only line tables for
  # its failure traces; the code under test keeps the build's flags. A test
  # file then costs about a third less to compile.
  target_compile_options(${name} PRIVATE "$<$<CONFIG:RelWithDebInfo>:-O1;-g1>")
  # A batch includes its test files as headers, and GCC then takes a test's
  # fixture in an anonymous namespace for one that headers share.
  set_target_properties(${name} PROPERTIES
    UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${CORVINA_TEST_UNITY_BATCH})
  target_compile_options(${name} PRIVATE "$<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>")
  set(properties ENVIRONMENT "CORVINA_ROOT=${CORVINA_TEST_ROOT}" FIXTURES_REQUIRED corvina_installation)
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  if(T_EACH_TEST_ALONE OR "gui" IN_LIST T_LABELS)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      NO_PRETTY_VALUES
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ${properties})
  else()
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES ${properties})
  endif()
endfunction()

# corvina_fuzzer(<name> SOURCES <files...> LIBS <targets...> [CORPUS <folder>]
#                [OPTIONS <libFuzzer flags...>])
# A fuzz target defining LLVMFuzzerTestOneInput. In a fuzzing build (clang,
# CORVINA_FUZZ) it is a libFuzzer program; otherwise it links a small replay
# driver, and ctest replays the saved corpus (by default fuzz/corpus/<name>)
# through it. Every target is listed in <build>/fuzz_targets.txt, one
# "<name><tab><corpus folder><tab><options>" a line, for scripts/fuzz.sh.
# The target `fuzzers` builds every fuzz target and only what they link.
function(corvina_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS;OPTIONS" ${ARGN})
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
  endif()
  add_dependencies(fuzzers ${name})
  if(CORVINA_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${F_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
  endif()
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  if(F_CORPUS)
    set(corpus ${F_CORPUS})
  endif()
  list(JOIN F_OPTIONS " " options)
  set_property(GLOBAL APPEND PROPERTY CORVINA_FUZZ_TARGETS "${name}\t${corpus}\t${options}")
  if(EXISTS ${corpus})
    if(CORVINA_FUZZ)
      add_test(NAME fuzz_${name} COMMAND ${name} -runs=0 ${corpus})
    else()
      add_test(NAME fuzz_${name} COMMAND ${name} ${corpus})
    endif()
    set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz)
  endif()
endfunction()

# Writes the list of fuzz targets once every folder has added its own.
function(corvina_write_fuzz_targets)
  get_property(targets GLOBAL PROPERTY CORVINA_FUZZ_TARGETS)
  list(JOIN targets "\n" text)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/fuzz_targets.txt CONTENT "${text}\n" @ONLY)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL corvina_write_fuzz_targets)
