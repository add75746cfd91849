# The UI kit: layout and offscreen painting of a window with 1,000 controls.
if(TARGET platform_uikit)
  add_executable(bench_uikit ${CMAKE_CURRENT_LIST_DIR}/uikit_layout_paint.cpp)
  target_link_libraries(bench_uikit PRIVATE platform_uikit benchmark::benchmark)
endif()
