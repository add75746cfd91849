# One step of the rolling gift display with 50 pictures, rendered and
# appended to a pane at its block cap.
if(TARGET corvina_chat AND TARGET platform_html)
  add_executable(bench_gift_roll ${CMAKE_CURRENT_LIST_DIR}/gift_roll.cpp)
  target_link_libraries(bench_gift_roll PRIVATE corvina_chat platform_html)
  target_compile_definitions(bench_gift_roll PRIVATE CORVINA_ROOT_DIR="${CORVINA_ROOT}")
  add_dependencies(bench_gift_roll install_data)
  if(TARGET gift_pictures)
    add_dependencies(bench_gift_roll gift_pictures)
  endif()
endif()
