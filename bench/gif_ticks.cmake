# The GIF timer's tick over a list of 100,000 animated rows.
if(TARGET platform_uikit)
  add_executable(bench_gif_ticks ${CMAKE_CURRENT_LIST_DIR}/gif_ticks.cpp)
  target_link_libraries(bench_gif_ticks PRIVATE platform_uikit benchmark::benchmark)
endif()
