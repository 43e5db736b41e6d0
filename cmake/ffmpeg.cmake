# FFmpeg for the player of the cross build: the few parts that it uses, built from Debian's sources as LGPL DLLs
# that a user may replace. The build is done while configuring, once: it is reused while its options stay the same.

set(FFMPEG_SOURCE_DIR ${PROJECT_BINARY_DIR}/ffmpeg CACHE PATH "FFmpeg's sources; fetched when missing")
set(ffmpeg_build ${PROJECT_BINARY_DIR}/ffmpeg-build)
set(ffmpeg_prefix ${PROJECT_BINARY_DIR}/ffmpeg-install)

string(REGEX REPLACE "gcc(-posix)?$" "" cross_prefix ${CMAKE_C_COMPILER})
set(ffmpeg_target --enable-cross-compile --target-os=mingw32 --arch=${CMAKE_SYSTEM_PROCESSOR})
set(ffmpeg_features
  --enable-shared --disable-static --disable-programs --disable-doc --disable-autodetect --disable-network
  --disable-everything --disable-avdevice --disable-avformat --disable-avfilter --disable-swresample
  --enable-swscale --enable-decoder=h264,hevc --enable-parser=h264,hevc --enable-encoder=mjpeg
  # The DLLs need nothing beside them but Windows and each other.
  "--extra-libs=-Wl,-Bstatic -lwinpthread -Wl,-Bdynamic")
set(ffmpeg_options
  --prefix=${ffmpeg_prefix} ${ffmpeg_target}
  --cross-prefix=${cross_prefix} --cc=${CMAKE_C_COMPILER} --cxx=${CMAKE_CXX_COMPILER} --pkg-config=pkg-config
  ${ffmpeg_features})

set(ffmpeg_stamp ${ffmpeg_prefix}/options)
if(EXISTS ${ffmpeg_stamp})
  file(READ ${ffmpeg_stamp} built_options)
endif()
if(NOT built_options STREQUAL "${ffmpeg_options}")
  if(NOT EXISTS ${FFMPEG_SOURCE_DIR})
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-source ffmpeg ${FFMPEG_SOURCE_DIR}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  if(DEFINED ENV{JOBS})
    set(ffmpeg_jobs $ENV{JOBS})
  else()
    cmake_host_system_information(RESULT ffmpeg_jobs QUERY NUMBER_OF_LOGICAL_CORES)
  endif()
  message(STATUS "Building FFmpeg into ${ffmpeg_prefix}; its log is in ${ffmpeg_build}")
  file(REMOVE_RECURSE ${ffmpeg_build} ${ffmpeg_prefix})
  file(MAKE_DIRECTORY ${ffmpeg_build})
  # The host's pkg-config folders would offer libraries that the cross build cannot use.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_LIBDIR=$ENV{PKG_CONFIG_LIBDIR}
                          ${FFMPEG_SOURCE_DIR}/configure ${ffmpeg_options}
                  WORKING_DIRECTORY ${ffmpeg_build} OUTPUT_FILE configure.log ERROR_FILE configure.log
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND make -j${ffmpeg_jobs} install
                  WORKING_DIRECTORY ${ffmpeg_build} OUTPUT_FILE make.log ERROR_FILE make.log
                  COMMAND_ERROR_IS_FATAL ANY)
  file(WRITE ${ffmpeg_stamp} "${ffmpeg_options}")
endif()

set(ENV{PKG_CONFIG_LIBDIR} ${ffmpeg_prefix}/lib/pkgconfig:$ENV{PKG_CONFIG_LIBDIR})
# Else the toolchain's root would hide the libraries that pkg-config names.
list(APPEND CMAKE_FIND_ROOT_PATH ${ffmpeg_prefix})

# Where the player is built, and Windows finds its DLLs.
set(QUARVEL_PLAYER_FOLDER ${PROJECT_BINARY_DIR}/player)
file(GLOB ffmpeg_libraries ${ffmpeg_prefix}/bin/*.dll)
file(COPY ${ffmpeg_libraries} DESTINATION ${QUARVEL_PLAYER_FOLDER})
install(FILES ${ffmpeg_libraries} TYPE BIN)
install(FILES ${FFMPEG_SOURCE_DIR}/COPYING.LGPLv2.1 TYPE DOC RENAME LICENSE.FFmpeg)

# What the package's readme tells a user who rebuilds and replaces these DLLs: the sources and the options,
# with the build machine's own folders left out.
file(STRINGS ${FFMPEG_SOURCE_DIR}/RELEASE FFMPEG_VERSION LIMIT_COUNT 1)
file(STRINGS ${FFMPEG_SOURCE_DIR}/debian/changelog ffmpeg_change LIMIT_COUNT 1)
string(REGEX REPLACE "^[^ ]+ \\(([^)]+)\\).*" "\\1" FFMPEG_DEBIAN_VERSION "${ffmpeg_change}")
foreach(tool cross_prefix CMAKE_C_COMPILER CMAKE_CXX_COMPILER)
  cmake_path(GET ${tool} FILENAME ${tool}_name)
endforeach()
set(shown_options ${ffmpeg_target} --cross-prefix=${cross_prefix_name} --cc=${CMAKE_C_COMPILER_name}
                  --cxx=${CMAKE_CXX_COMPILER_name} --pkg-config=pkg-config ${ffmpeg_features})
list(TRANSFORM shown_options REPLACE "^(.* .*)$" "'\\1'")
list(JOIN shown_options " \\\n      " FFMPEG_OPTIONS)
list(TRANSFORM ffmpeg_libraries REPLACE ".*/" "" OUTPUT_VARIABLE ffmpeg_names)
list(JOIN ffmpeg_names ", " FFMPEG_LIBRARIES)
