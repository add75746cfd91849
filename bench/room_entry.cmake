# Entering the crowded room 8003 as a user does: from the click on its card,
# through the live demo services (as `make run` has them), to its painted list
# of 10,000 users.
if(TARGET corvina_frame AND TARGET corvina_services)
  set(client_harness_dir ${CMAKE_SOURCE_DIR}/client/pc_client/frame/tests/gui)
  add_executable(bench_room_entry ${CMAKE_CURRENT_LIST_DIR}/room_entry.cpp
    ${client_harness_dir}/ClientHarness.cpp ${client_harness_dir}/ClientSteps.cpp
    ${client_harness_dir}/GlibQuarkBlock.cpp)
  target_include_directories(bench_room_entry PRIVATE ${client_harness_dir})
  target_link_libraries(bench_room_entry PRIVATE corvina_frame)
  target_compile_definitions(bench_room_entry PRIVATE
    CORVINA_INSTALLED_ROOT="${CORVINA_ROOT}"
    CORVINA_SERVICES_PROGRAM="$<TARGET_FILE:corvina_services>")
  add_dependencies(bench_room_entry install_data corvina_services)
endif()
