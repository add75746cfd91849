# bench_engine_play: ten gifts through the engine's window (slots 6000-6009,
# 1024 x 738): engine CPU per frame with the hand-off of each changed frame,
# UI cost per shown frame, memory per playing gift, first and cached play.
if(TARGET pageant_core)
  add_executable(bench_engine_play ${CMAKE_CURRENT_LIST_DIR}/engine_play.cpp)
  target_link_libraries(bench_engine_play PRIVATE pageant_core)
  target_compile_definitions(bench_engine_play PRIVATE CORVINA_ROOT_DIR="${CORVINA_ROOT}")
endif()
