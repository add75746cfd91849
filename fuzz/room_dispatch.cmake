# The room channel's receive side: any text as a room reply of any type.
if(TARGET corvina_channels)
  corvina_fuzzer(room_dispatch_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/room_dispatch_fuzzer.cpp
    LIBS corvina_channels)
endif()
