# The build's art step: every program that draws the demo world's pictures,
# run as the build runs them, with their CPU time beside the goal.
if(TARGET gifmaker AND TARGET svgamaker AND TARGET mp4maker)
  add_executable(bench_art_step ${CMAKE_CURRENT_LIST_DIR}/art_step.cpp)
  target_compile_definitions(bench_art_step PRIVATE
    GIFMAKER="$<TARGET_FILE:gifmaker>" SVGAMAKER="$<TARGET_FILE:svgamaker>" MP4MAKER="$<TARGET_FILE:mp4maker>"
    INSTALL_SOURCE_DIR="${CMAKE_SOURCE_DIR}/install")
  add_dependencies(bench_art_step gifmaker svgamaker mp4maker)
endif()
