# The overlay's cost per frame at the engine's 1024 x 738: the engine thread's
# post, and what the UI thread does before drawing a frame.
if(TARGET platform_layered)
  add_executable(bench_overlay ${CMAKE_CURRENT_LIST_DIR}/overlay_frames.cpp)
  target_link_libraries(bench_overlay PRIVATE platform_layered benchmark::benchmark)
endif()
