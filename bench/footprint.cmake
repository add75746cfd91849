# The whole client's resident memory and idle processor time at the login
# window, in the hall, in rooms 8001 (three video streams) and 8003 (10,000
# users) and after leaving each, against the live demo services.
if(TARGET corvina_frame AND TARGET corvina_services)
  set(client_harness_dir ${CMAKE_SOURCE_DIR}/client/pc_client/frame/tests/gui)
  add_executable(bench_client_footprint ${CMAKE_CURRENT_LIST_DIR}/client_footprint.cpp
    ${client_harness_dir}/ClientHarness.cpp ${client_harness_dir}/ClientSteps.cpp
    ${client_harness_dir}/GlibQuarkBlock.cpp)
  target_include_directories(bench_client_footprint PRIVATE ${client_harness_dir})
  target_link_libraries(bench_client_footprint PRIVATE corvina_frame)
  target_compile_definitions(bench_client_footprint PRIVATE
    CORVINA_INSTALLED_ROOT="${CORVINA_ROOT}"
    CORVINA_SERVICES_PROGRAM="$<TARGET_FILE:corvina_services>")
  add_dependencies(bench_client_footprint install_data corvina_services)
endif()
