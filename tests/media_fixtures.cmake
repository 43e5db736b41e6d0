# What the media tests need beside their code: clips made by ffmpeg, and the player or its double.

find_program(FFMPEG_PROGRAM ffmpeg REQUIRED)
find_program(FFPROBE_PROGRAM ffprobe REQUIRED)
set(clip_folder ${CMAKE_CURRENT_BINARY_DIR}/clips)
file(MAKE_DIRECTORY ${clip_folder})

# quarvel_clip(<file> <encoder option>...): red, green and blue quarters, and one whose grey counts the pictures.
# Beside it, <file>.order gives the position of each picture in the file, in the order in which they are shown.
function(quarvel_clip file)
  set(grey "gte(X,80)*gte(Y,60)*5*N")
  set(quarters "r='255*lt(X,80)*lt(Y,60)+${grey}':g='255*gte(X,80)*lt(Y,60)+${grey}'")
  string(APPEND quarters ":b='255*lt(X,80)*gte(Y,60)+${grey}'")
  add_custom_command(
    OUTPUT ${clip_folder}/${file}
    COMMAND ${FFMPEG_PROGRAM} -nostdin -v error -y -f lavfi -i "color=size=160x120:rate=25,format=gbrp,geq=${quarters}"
            -frames:v 50 -pix_fmt yuv420p -threads 1 -qp 10 -g 10 -sc_threshold 0 ${ARGN} ${clip_folder}/${file}
    COMMAND ${FFPROBE_PROGRAM} -v error -select_streams v -show_entries frame=pkt_pos -of csv=p=0
            -o ${clip_folder}/${file}.order ${clip_folder}/${file}
    BYPRODUCTS ${clip_folder}/${file}.order
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY quarvel_clips ${clip_folder}/${file})
endfunction()

# x265 writes its version into the first picture unless told not to, and uses threads of its own.
set(x265 log-level=none:info=0:pools=none:frame-threads=1)
quarvel_clip(clip.h264 -c:v libx264 -profile:v baseline -aud 1 -f h264)
quarvel_clip(plain.h264 -c:v libx264 -profile:v high -bf 2 -b_strategy 0 -slices 3 -f h264)
quarvel_clip(clip.h265 -c:v libx265 -x265-params ${x265}:aud=1:bframes=0 -f hevc)
# x265 makes broken pictures of several slices at this size.
quarvel_clip(plain.h265 -c:v libx265 -x265-params ${x265}:bframes=2:b-adapt=0 -f hevc)
# Key frames that are shown after pictures behind them in the file: in H.264 a pyramid of three bidirectional
# pictures, in H.265 four of them before each key frame but the first, which refer to the pictures before it.
quarvel_clip(reordered.h264 -c:v libx264 -profile:v high -bf 3 -b_strategy 0 -x264-params b-pyramid=normal
             -aud 1 -f h264)
quarvel_clip(reordered.h265 -c:v libx265 -x265-params ${x265}:aud=1:bframes=4:b-adapt=0:open-gop=1 -f hevc)
get_property(clips GLOBAL PROPERTY quarvel_clips)
add_custom_target(quarvel_clips DEPENDS ${clips})

# Never installed, also where it takes the player's name.
add_library(PelmixDouble MODULE player_double/player_double.cpp)
target_include_directories(PelmixDouble PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/plugins)
target_compile_options(PelmixDouble PRIVATE ${QUARVEL_WARNINGS})
if(WIN32)
  set_target_properties(PelmixDouble PROPERTIES PREFIX "")
endif()
target_compile_definitions(PelmixDouble PRIVATE PELMIX_BUILDING)
# On Windows the real player lies in a folder of its own, with the programs that show its pictures.
if(TARGET Pelmix AND NOT WIN32)
  set(real_player 1)
  add_dependencies(quarvel_support Pelmix)
else()
  set(real_player 0)
  set_target_properties(PelmixDouble PROPERTIES OUTPUT_NAME Pelmix)
endif()

add_dependencies(quarvel_support quarvel_clips PelmixDouble)
target_link_libraries(quarvel_support PRIVATE ${CMAKE_DL_LIBS})
target_compile_definitions(quarvel_support
  PUBLIC QUARVEL_REAL_PLAYER=${real_player}
  PRIVATE QUARVEL_CLIP_FOLDER="${clip_folder}" QUARVEL_FFMPEG="${FFMPEG_PROGRAM}"
          QUARVEL_PLAYER_DOUBLE="$<TARGET_FILE:PelmixDouble>")
if(QUARVEL_SANITIZE MATCHES "address")
  target_sources(quarvel_support INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/sanitizer_options.cpp)
endif()
