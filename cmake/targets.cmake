# How a folder becomes a target.

# quarvel_sources(<variable> <folder>...): every source file in and below the folders.
function(quarvel_sources variable)
  list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# quarvel_layer(<folder> [USES <target>...] [PRIVATELY <target>...]): the static library quarvel_<folder>.
function(quarvel_layer folder)
  cmake_parse_arguments(arg "" "" "SOURCES;USES;PRIVATELY" ${ARGN})
  if(NOT arg_SOURCES)
    quarvel_sources(arg_SOURCES ${folder})
  endif()
  if(NOT arg_SOURCES)
    add_library(quarvel_${folder} INTERFACE)
    target_include_directories(quarvel_${folder} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(quarvel_${folder} INTERFACE quarvel_headers ${arg_USES})
    return()
  endif()
  add_library(quarvel_${folder} STATIC ${arg_SOURCES})
  target_include_directories(quarvel_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(quarvel_${folder} PRIVATE ${QUARVEL_WARNINGS})
  target_link_libraries(quarvel_${folder} PUBLIC quarvel_headers ${arg_USES} PRIVATE ${arg_PRIVATELY})
endfunction()

# quarvel_tests(<folder> <target>...): the program <folder>_tests, each of its tests run in its own process.
function(quarvel_tests folder)
  quarvel_sources(sources ${folder})
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name ${folder}_tests)
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${QUARVEL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARGN} quarvel_support GTest::gtest_main)
  gtest_discover_tests(${name} TEST_PREFIX ${folder}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES)
endfunction()
