# The hall's room cards: a list of 200 rooms with their pictures on disk
# composed, parsed, laid out and painted again.
if(TARGET corvina_controls)
  add_executable(bench_hall_cards ${CMAKE_CURRENT_LIST_DIR}/hall_room_cards.cpp)
  target_link_libraries(bench_hall_cards PRIVATE corvina_controls benchmark::benchmark)
  target_compile_definitions(bench_hall_cards PRIVATE CORVINA_INSTALLED_ROOT="${CORVINA_ROOT}")
  add_dependencies(bench_hall_cards install_data)
endif()
