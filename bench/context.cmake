# The client's start-up load: the application context created and the
# installed configuration and catalogues read.
if(TARGET corvina_core)
  add_executable(bench_context ${CMAKE_CURRENT_LIST_DIR}/context_startup.cpp)
  target_link_libraries(bench_context PRIVATE corvina_core)
  target_compile_definitions(bench_context PRIVATE CORVINA_INSTALLED_ROOT="${CORVINA_ROOT}")
  add_dependencies(bench_context install_data)
endif()
