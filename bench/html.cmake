# HTML chat panes: appending lines at the block cap, and painting the visible part.
if(TARGET platform_html)
  add_executable(bench_html ${CMAKE_CURRENT_LIST_DIR}/html_append.cpp)
  target_link_libraries(bench_html PRIVATE platform_html benchmark::benchmark)
  target_compile_definitions(bench_html PRIVATE HTML_DATA_DIR="${CMAKE_SOURCE_DIR}/platform/html/tests/data")
endif()

# The page browser: a navigation to a slow page returns at once.
if(TARGET platform_html)
  add_executable(bench_page_navigation ${CMAKE_CURRENT_LIST_DIR}/page_navigation.cpp)
  target_link_libraries(bench_page_navigation PRIVATE platform_html benchmark::benchmark)
endif()
