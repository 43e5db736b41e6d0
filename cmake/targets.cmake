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
  set_property(GLOBAL APPEND PROPERTY QUARVEL_LAYERS ${folder})
  if(NOT arg_SOURCES)
    quarvel_sources(arg_SOURCES ${folder})
  endif()
  add_library(quarvel_${folder} STATIC ${arg_SOURCES})
  target_include_directories(quarvel_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(quarvel_${folder} PRIVATE ${QUARVEL_WARNINGS})
  target_link_libraries(quarvel_${folder} PUBLIC quarvel_headers ${arg_USES} PRIVATE ${arg_PRIVATELY})
endfunction()

# Builds what is shipped and nothing else.
add_custom_target(libraries)

# quarvel_shared_library(<name> <SHARED|MODULE> EXPORTS <prefix> SOURCES <file>...): an installed library that
# exports only the functions whose names have that prefix. A module is loaded by name and has no version.
function(quarvel_shared_library name kind)
  cmake_parse_arguments(arg "" "EXPORTS" "SOURCES" ${ARGN})
  add_library(${name} ${kind} ${arg_SOURCES})
  target_compile_options(${name} PRIVATE ${QUARVEL_WARNINGS})
  set_target_properties(${name} PROPERTIES QUARVEL_EXPORT_PREFIX ${arg_EXPORTS})
  if(WIN32)
    set_target_properties(${name} PROPERTIES PREFIX "" IMPORT_PREFIX "" IMPORT_SUFFIX ".lib")
  else()
    # Hidden visibility alone would still export the standard library's template instances.
    set(exports ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
    file(CONFIGURE OUTPUT ${exports} CONTENT "{ global: ${arg_EXPORTS}*; local: *; };\n")
    target_link_options(${name} PRIVATE LINKER:--version-script=${exports})
    # The libraries find each other in their common folder.
    set_target_properties(${name} PROPERTIES INSTALL_RPATH $ORIGIN)
  endif()
  if(kind STREQUAL "SHARED")
    set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
    install(TARGETS ${name} EXPORT Quarvel)
  else()
    install(TARGETS ${name} DESTINATION $<IF:$<PLATFORM_ID:Windows>,${CMAKE_INSTALL_BINDIR},${CMAKE_INSTALL_LIBDIR}>)
  endif()
  add_dependencies(libraries ${name})
  set_property(GLOBAL APPEND PROPERTY QUARVEL_SHARED_LIBRARIES ${name})
endfunction()

# quarvel_tests(<folder> <target>...): the program <folder>_tests, each of its tests run in its own process.
function(quarvel_tests folder)
  quarvel_sources(sources ${folder})
  string(REPLACE "/" "_" name ${folder}_tests)
  add_executable(${name} ${sources})
  # Optimising a test takes longer than running it.
  target_compile_options(${name} PRIVATE ${QUARVEL_WARNINGS} $<$<CONFIG:Release>:-O0>)
  target_link_libraries(${name} PRIVATE ${ARGN} quarvel_support GTest::gtest_main)
  gtest_discover_tests(${name} TEST_PREFIX ${folder}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES)
  # Once more in one process, as a developer runs it: a test must leave no callback, thread or setting behind.
  add_test(NAME ${folder}.whole COMMAND ${name})
  # The longest tests: started first, they run beside the others instead of after them.
  set_tests_properties(${folder}.whole PROPERTIES LABELS whole TIMEOUT 1800 COST 1000)
endfunction()
