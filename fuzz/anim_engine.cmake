# The gift package reader on raw bytes, and package layouts and skins played
# a few ticks.
if(TARGET anim_engine_player)
  corvina_fuzzer(package_reader_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/package_reader_fuzzer.cpp
    LIBS anim_engine_player)
  corvina_fuzzer(gift_layout_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/gift_layout_fuzzer.cpp
    LIBS anim_engine_player)
endif()
