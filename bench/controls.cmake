# The chat pane control: appending lines with the pane held at its block cap.
if(TARGET corvina_controls)
  add_executable(bench_html_pane ${CMAKE_CURRENT_LIST_DIR}/controls_html_pane.cpp)
  target_link_libraries(bench_html_pane PRIVATE corvina_controls benchmark::benchmark)
endif()
