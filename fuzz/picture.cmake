# The GIF decoder of platform/picture.
if(TARGET platform_picture)
  corvina_fuzzer(gif_image_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/gif_image_fuzzer.cpp
    LIBS platform_picture)
endif()
