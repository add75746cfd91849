# bench_gift_play: ten demo gifts playing at once in a 1024 x 738 host (CPU
# per frame for the steps with the layout they cause, and for rendering),
# package load time (first and cached) and memory per playing gift.
if(TARGET anim_engine_player)
  add_executable(bench_gift_play ${CMAKE_CURRENT_LIST_DIR}/gift_play.cpp)
  target_link_libraries(bench_gift_play PRIVATE anim_engine_player)
  target_compile_definitions(bench_gift_play PRIVATE CORVINA_ROOT_DIR="${CORVINA_ROOT}")
endif()
