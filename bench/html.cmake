# HTML chat panes: appending lines at the block cap, and painting the visible part.
if(TARGET platform_html)
  add_executable(bench_html ${CMAKE_CURRENT_LIST_DIR}/html_append.cpp)
  target_link_libraries(bench_html PRIVATE platform_html benchmark::benchmark)
  target_compile_definitions(bench_html PRIVATE HTML_DATA_DIR="${CMAKE_SOURCE_DIR}/platform/html/tests/data")
endif()
