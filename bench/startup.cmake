# The client's start-up to its login window, with the installed demo
# catalogues and the local services; forks the client program per round.
if(TARGET corvina_frame AND TARGET corvina_services)
  set(client_harness_dir ${CMAKE_SOURCE_DIR}/client/pc_client/frame/tests/gui)
  add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp ${client_harness_dir}/ClientHarness.cpp
    ${client_harness_dir}/GlibQuarkBlock.cpp)
  target_include_directories(bench_startup PRIVATE ${client_harness_dir})
  target_link_libraries(bench_startup PRIVATE corvina_frame)
  target_compile_definitions(bench_startup PRIVATE
    CORVINA_INSTALLED_ROOT="${CORVINA_ROOT}"
    CORVINA_SERVICES_PROGRAM="$<TARGET_FILE:corvina_services>")
  add_dependencies(bench_startup install_data corvina_services)
endif()
