# The updater: unpacking a package against Info-ZIP's unzip, and the gaps
# between the progress updates of a throttled download.
if(TARGET update_worker AND TARGET packagemaker_lib)
  add_executable(bench_update_unpack ${CMAKE_CURRENT_LIST_DIR}/update_unpack.cpp)
  target_link_libraries(bench_update_unpack PRIVATE update_worker packagemaker_lib)
  target_compile_definitions(bench_update_unpack PRIVATE CORVINA_BUILT_ROOT="${CORVINA_ROOT}")
  add_executable(bench_update_progress ${CMAKE_CURRENT_LIST_DIR}/update_progress.cpp)
  target_link_libraries(bench_update_progress PRIVATE update_worker packagemaker_lib corvina_webservice_lib)
endif()
