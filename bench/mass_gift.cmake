# The mass-gift window in a room of 5,000 users: every user's row built,
# filled and ordered, as the popup manager shows it.
if(TARGET corvina_dialogs)
  add_executable(bench_mass_gift ${CMAKE_CURRENT_LIST_DIR}/mass_gift.cpp)
  target_link_libraries(bench_mass_gift PRIVATE corvina_dialogs)
  target_compile_definitions(bench_mass_gift PRIVATE CORVINA_INSTALLED_ROOT="${CORVINA_ROOT}")
  add_dependencies(bench_mass_gift install_data)
endif()
