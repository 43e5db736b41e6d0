# The system's packages, as the targets Threads::Threads, quarvel_asio, quarvel_json and GTest::gtest_main.
# A cross build compiles JsonCpp, GoogleTest and the player's part of FFmpeg from the system's sources.

find_package(Threads REQUIRED)

find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED NO_CMAKE_FIND_ROOT_PATH HINTS /usr/include)
if(CMAKE_CROSSCOMPILING)
  # The rest of the host's include folder would hide the target's own headers.
  set(asio_only ${PROJECT_BINARY_DIR}/asio)
  file(COPY ${ASIO_INCLUDE_DIR}/asio ${ASIO_INCLUDE_DIR}/asio.hpp DESTINATION ${asio_only})
  set(ASIO_INCLUDE_DIR ${asio_only})
endif()
add_library(quarvel_asio INTERFACE)
target_include_directories(quarvel_asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(quarvel_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
if(QUARVEL_SANITIZE MATCHES thread AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC warns that ThreadSanitizer does not see the fences around Asio's handlers. It sees Asio's locks.
  target_compile_options(quarvel_asio INTERFACE -Wno-tsan)
endif()
if(WIN32)
  target_link_libraries(quarvel_asio INTERFACE ws2_32 mswsock)
endif()

if(CMAKE_CROSSCOMPILING)
  set(JSONCPP_SOURCE_DIR ${PROJECT_BINARY_DIR}/jsoncpp CACHE PATH "JsonCpp's sources; fetched when missing")
  if(NOT EXISTS ${JSONCPP_SOURCE_DIR})
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-source libjsoncpp ${JSONCPP_SOURCE_DIR}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(GLOB json_sources ${JSONCPP_SOURCE_DIR}/src/lib_json/*.cpp)
  add_library(quarvel_json STATIC ${json_sources})
  target_include_directories(quarvel_json SYSTEM PUBLIC ${JSONCPP_SOURCE_DIR}/include)
  include(cmake/ffmpeg.cmake)
else()
  find_package(jsoncpp CONFIG REQUIRED)
  add_library(quarvel_json INTERFACE)
  target_link_libraries(quarvel_json INTERFACE JsonCpp::JsonCpp)
endif()

if(QUARVEL_BUILD_TESTS AND CMAKE_CROSSCOMPILING)
  set(GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources")
  set(gtest ${GOOGLETEST_SOURCE_DIR}/googletest)
  add_library(gtest_main STATIC ${gtest}/src/gtest-all.cc ${gtest}/src/gtest_main.cc)
  target_include_directories(gtest_main SYSTEM PUBLIC ${gtest}/include PRIVATE ${gtest})
  target_compile_options(gtest_main PRIVATE -O0)
  add_library(GTest::gtest_main ALIAS gtest_main)
elseif(QUARVEL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()

# Asio picks its allocator by what was included before it, so two files could free each other's blocks wrongly.
target_compile_definitions(quarvel_asio INTERFACE ASIO_DISABLE_STD_ALIGNED_ALLOC)
# It picks its thread class in the same way, and a thread that one file starts could not be joined in another.
if(MINGW)
  target_compile_definitions(quarvel_asio INTERFACE ASIO_HAS_PTHREADS)
endif()
