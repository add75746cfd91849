# The UI kit: layout and offscreen painting of a window with 1,000 controls.
if(TARGET platform_uikit)
  add_executable(bench_uikit ${CMAKE_CURRENT_LIST_DIR}/uikit_layout_paint.cpp)
  target_link_libraries(bench_uikit PRIVATE platform_uikit benchmark::benchmark)
endif()

# The edits: pasting 5 MB into the chat input and into single-line edits.
if(TARGET platform_uikit)
  add_executable(bench_edit_paste ${CMAKE_CURRENT_LIST_DIR}/edit_paste.cpp)
  target_link_libraries(bench_edit_paste PRIVATE platform_uikit benchmark::benchmark)
endif()
