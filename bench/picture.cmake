# bench_gif_decode: whole-frame GIF decoding beside stb_image's all-frames loader.
if(TARGET platform_picture)
  find_library(BENCH_STB_LIBRARY stb REQUIRED)
  add_executable(bench_gif_decode ${CMAKE_CURRENT_LIST_DIR}/picture_gif_decode.cpp)
  target_include_directories(bench_gif_decode PRIVATE /usr/include/stb)
  target_link_libraries(bench_gif_decode PRIVATE platform_picture ${BENCH_STB_LIBRARY})
endif()
