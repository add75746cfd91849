# A room service flooding chat at the socket's full speed against the room
# channel: memory, results waiting and heart beats over a minute.
if(TARGET corvina_channels)
  add_executable(bench_room_flood ${CMAKE_CURRENT_LIST_DIR}/room_flood.cpp)
  target_link_libraries(bench_room_flood PRIVATE corvina_channels)
endif()
