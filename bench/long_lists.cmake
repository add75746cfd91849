# Windows fed lists of 100,000 rows by the local web service: the UI thread's
# time and the memory while shown and after closing.
if(TARGET corvina_frame AND TARGET corvina_webservice_lib)
  add_executable(bench_long_lists ${CMAKE_CURRENT_LIST_DIR}/long_lists.cpp)
  target_link_libraries(bench_long_lists PRIVATE corvina_frame corvina_webservice_lib)
  target_compile_definitions(bench_long_lists PRIVATE CORVINA_INSTALLED_ROOT="${CORVINA_ROOT}")
  add_dependencies(bench_long_lists install_data)
endif()
