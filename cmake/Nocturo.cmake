# Helpers shared by every module: one static library per source folder, one GoogleTest
# executable per test folder. Sources are globbed so a module owns its folder and adding a
# file needs no edit elsewhere.

# A module's or test's name is its folder with "_" for "/" (platform/gui -> platform_gui), so a
# target's name tells where its code lives.
function(nocturo_check_name name dir)
  string(REPLACE "/" "_" expected "${dir}")
  if(NOT name STREQUAL expected)
    message(FATAL_ERROR "The target for ${dir} must be named ${expected}, not ${name}")
  endif()
endfunction()

# In a unity build the files of a target are compiled together. OpenSSL's headers (which
# cpp-httplib pulls in) declare a global type named UI that clashes with the UI namespace, so a
# file that includes httplib.h, itself or through a header of its own folder, is compiled alone.
function(nocturo_keep_httplib_apart)
  foreach(source ${ARGN})
    get_filename_component(dir "${source}" DIRECTORY)
    set(files "${source}")
    file(STRINGS "${source}" local_includes REGEX "^#include \"[^\"]+\"")
    foreach(line ${local_includes})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      if(EXISTS "${dir}/${header}")
        list(APPEND files "${dir}/${header}")
      endif()
    endforeach()
    foreach(file ${files})
      file(STRINGS "${file}" uses_httplib REGEX "^#include <httplib\\.h>")
      if(uses_httplib)
        set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        break()
      endif()
    endforeach()
  endforeach()
endfunction()

# nocturo_module(<name> DIR <dir> [DEPS <targets...>])
#   Builds every .cpp below <dir> (relative to src/) into the static library nocturo_<name>.
function(nocturo_module name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  nocturo_check_name("${name}" "${ARG_DIR}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${ARG_DIR}/*.cpp")
  if(sources)
    add_library(nocturo_${name} STATIC ${sources})
    nocturo_keep_httplib_apart(${sources})
    target_include_directories(nocturo_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(nocturo_${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(nocturo_${name} INTERFACE)
    target_include_directories(nocturo_${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(nocturo_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# nocturo_test(<name> DIR <dir> [LIBS <targets...>])
#   Builds every .cpp below tests/<dir> into the test executable test_<name> and registers
#   its cases with ctest. Parameterised cases are registered under the names their name
#   generators give (NO_PRETTY_VALUES), not under a dump of their parameter's bytes.
function(nocturo_test name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  nocturo_check_name("${name}" "${ARG_DIR}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  nocturo_keep_httplib_apart(${sources})
  # Test files are mostly headers and little code of their own (compiled at -O0), so a unity
  # build gains most from putting many of them together.
  set_target_properties(test_${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 16)
  target_include_directories(test_${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The tests' own code is compiled unoptimised: it drives the libraries, which keep their
  # optimisation, and compiles in little more than half the time (most of a cold build).
  target_compile_options(test_${name} PRIVATE -O0)
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "NOCTURO_SOURCE_DIR=${PROJECT_SOURCE_DIR};NOCTURO_BUILD_DIR=${PROJECT_BINARY_DIR}")
endfunction()

# nocturo_bench(<name> SOURCES <files...> [LIBS <targets...>])
function(nocturo_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_include_directories(bench_${name} PRIVATE "${PROJECT_SOURCE_DIR}/bench")
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()

# nocturo_fuzz(<name> SOURCES <files...> [LIBS <targets...>])
#   Builds the libFuzzer target fuzz_<name> and adds it to nocturo_fuzz_all. Only the fuzz
#   preset (NOCTURO_FUZZ, clang) defines fuzz targets; every other build skips them.
function(nocturo_fuzz name)
  if(NOT NOCTURO_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_include_directories(fuzz_${name} PRIVATE "${PROJECT_SOURCE_DIR}/fuzz" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(nocturo_fuzz_all fuzz_${name})
endfunction()
