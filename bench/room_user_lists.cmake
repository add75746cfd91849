# The room's user lists with 10,000 users on an offscreen window: filling them
# from a user list, scrolling, a join, an exit, a search keystroke, and the
# user list message through the main frame to the painted hall.
if(TARGET corvina_frame AND TARGET corvina_channels)
  add_executable(bench_room_user_lists ${CMAKE_CURRENT_LIST_DIR}/room_user_lists.cpp)
  target_link_libraries(bench_room_user_lists PRIVATE corvina_frame corvina_channels)
  target_compile_definitions(bench_room_user_lists PRIVATE CORVINA_INSTALLED_ROOT="${CORVINA_ROOT}")
  add_dependencies(bench_room_user_lists install_data)
endif()
