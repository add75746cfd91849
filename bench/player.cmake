# The SVGA player: frame composition against the frame budget, and loading.
if(TARGET svga_player AND TARGET svgamaker_lib)
  add_executable(bench_player ${CMAKE_CURRENT_LIST_DIR}/player_render.cpp)
  target_link_libraries(bench_player PRIVATE svga_player svgamaker_lib benchmark::benchmark)
endif()
