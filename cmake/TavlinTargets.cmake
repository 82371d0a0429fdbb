# Helpers that keep every folder's CMakeLists.txt to a few lines.

# Warnings and sanitizer flags shared by every target of the project.
function(tavlin_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(TAVLIN_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# tavlin_add_library(<name> DIR <folder> [DEPS <targets>...] [EXCLUDE <regex>])
# A static library of every .cpp below DIR; the project root is the include root, so headers are
# included as "engine/...", "framework/..." and so on.
function(tavlin_add_library name)
  cmake_parse_arguments(ARG "" "DIR;EXCLUDE" "DEPS" ${ARGN})
  get_filename_component(dir "${ARG_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    tavlin_target_defaults(${name})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    set(scope INTERFACE)
  endif()
  target_compile_definitions(${name} ${scope} TAVLIN_ASSETS_DIR="${TAVLIN_ASSETS_DIR}"
                                            TAVLIN_VERSION="${PROJECT_VERSION}")
  # The folder the library is made of, for the layer check of its links (cmake/TavlinLayers.cmake): two
  # libraries of one CMakeLists.txt can belong to different layers (engine/base and engine).
  set_target_properties(${name} PROPERTIES TAVLIN_LAYER_DIR "${dir}")
endfunction()

# tavlin_test_timeout(<variable> <seconds>): a test's time-out in this build (TAVLIN_TEST_TIME_SCALE).
function(tavlin_test_timeout variable seconds)
  math(EXPR scaled "${seconds} * ${TAVLIN_TEST_TIME_SCALE}")
  set(${variable} ${scaled} PARENT_SCOPE)
endfunction()

# tavlin_add_test_suite(<suite> [LIBS <targets>...] [EXCLUDE <regex>])
# One GoogleTest executable per top folder of tests/ (its sub-folders mirror the source folders below
# it), registered test by test with CTest. EXCLUDE leaves out the sources that are programs of their own.
function(tavlin_add_test_suite suite)
  cmake_parse_arguments(ARG "" "EXCLUDE" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(target tavlin_tests_${suite})
  add_executable(${target} ${sources})
  # tests/support (tavlin_test_support) brings the include root tests/ and the hang guards' time scale.
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} tavlin_test_support GTest::gmock GTest::gtest_main
                                          Threads::Threads)
  target_compile_definitions(${target} PRIVATE TAVLIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  tavlin_target_defaults(${target})
  tavlin_test_timeout(timeout 600)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT ${timeout}
                       ENVIRONMENT "TAVLIN_TEST=1;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# tavlin_add_benchmark(<name> [LIBS <targets>...])
# The benchmarks share the tests' support library (tests/support: sandbox folders and the like).
function(tavlin_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target tavlin_bench_${name})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} tavlin_test_support benchmark::benchmark
                                          benchmark::benchmark_main)
  tavlin_target_defaults(${target})
endfunction()
