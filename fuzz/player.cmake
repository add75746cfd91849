# The SVGA player's movie loader and clip path interpreter.
if(TARGET svga_player)
  corvina_fuzzer(player_movie_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/player_movie_fuzzer.cpp
    LIBS svga_player)
  corvina_fuzzer(player_path_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/player_path_fuzzer.cpp
    LIBS svga_player)
endif()
