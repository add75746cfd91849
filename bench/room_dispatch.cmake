# The room dispatcher (parse, model update, posted result) against a bare
# JsonCpp parse of the same messages.
if(TARGET corvina_channels)
  add_executable(bench_room_dispatch ${CMAKE_CURRENT_LIST_DIR}/room_dispatch_throughput.cpp)
  target_link_libraries(bench_room_dispatch PRIVATE corvina_channels)
endif()
