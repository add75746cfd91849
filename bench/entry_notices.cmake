# The entry notices of a crowded room's user list: 10,000 users, a quarter
# of them announced, through the chat renderer into a pane at its cap.
if(TARGET corvina_chat AND TARGET platform_html)
  add_executable(bench_entry_notices ${CMAKE_CURRENT_LIST_DIR}/entry_notices.cpp)
  target_link_libraries(bench_entry_notices PRIVATE corvina_chat platform_html)
  target_compile_definitions(bench_entry_notices PRIVATE CORVINA_ROOT_DIR="${CORVINA_ROOT}")
  add_dependencies(bench_entry_notices install_data)
endif()
