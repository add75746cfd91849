# The room's gift views: one tick of the gift track and the gift panel
# composed and loaded.
if(TARGET corvina_controls)
  add_executable(bench_gift_views ${CMAKE_CURRENT_LIST_DIR}/gift_views.cpp)
  target_link_libraries(bench_gift_views PRIVATE corvina_controls benchmark::benchmark)
  target_compile_definitions(bench_gift_views PRIVATE CORVINA_INSTALLED_ROOT="${CORVINA_ROOT}")
  add_dependencies(bench_gift_views install_data)
endif()
