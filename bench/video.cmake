# The video panes: four streams into four panes of a room, frame thread and
# painting, and the two ways of scaling a frame.
if(TARGET corvina_av)
  add_executable(bench_video ${CMAKE_CURRENT_LIST_DIR}/video_panes.cpp)
  target_link_libraries(bench_video PRIVATE corvina_av benchmark::benchmark)
  target_compile_definitions(bench_video PRIVATE BENCH_ROOT="${CORVINA_ROOT}")
  add_dependencies(bench_video install_data)
endif()
