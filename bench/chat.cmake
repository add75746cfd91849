# Chat pushes from the room dispatcher through the chat renderer into a pane
# at its block cap, split by stage, and the sanitiser against a bare gumbo parse.
if(TARGET corvina_chat AND TARGET corvina_channels AND TARGET platform_html)
  pkg_check_modules(BENCH_GUMBO REQUIRED IMPORTED_TARGET gumbo)
  add_executable(bench_chat ${CMAKE_CURRENT_LIST_DIR}/chat_render.cpp)
  target_link_libraries(bench_chat PRIVATE corvina_chat corvina_channels platform_html PkgConfig::BENCH_GUMBO)
  target_compile_definitions(bench_chat PRIVATE CORVINA_ROOT_DIR="${CORVINA_ROOT}")
  add_dependencies(bench_chat install_data)
endif()

# A room service flooding the chat pane while the user types: lines straight into the
# pane, then chat pushes through the chat renderer; and one 5 MB line.
if(TARGET corvina_chat AND TARGET corvina_controls)
  add_executable(bench_chat_flood ${CMAKE_CURRENT_LIST_DIR}/chat_flood.cpp)
  target_link_libraries(bench_chat_flood PRIVATE corvina_chat corvina_controls)
  target_compile_definitions(bench_chat_flood PRIVATE CORVINA_ROOT_DIR="${CORVINA_ROOT}")
  add_dependencies(bench_chat_flood install_data)
endif()
