# The engine stand-in: rendering one 640 x 360 test-pattern frame (goal: under 1 ms).
if(TARGET platform_rtc)
  add_executable(bench_rtc ${CMAKE_CURRENT_LIST_DIR}/rtc_test_pattern.cpp)
  target_link_libraries(bench_rtc PRIVATE platform_rtc benchmark::benchmark)
endif()
