# The real media path through the local CDN: glass-to-glass latency, time
# to the first frame, CPU and memory of one publish and three plays, and the
# CDN's own CPU and memory.
if(TARGET platform_rtc AND TARGET corvina_cdn)
  pkg_check_modules(BENCH_GST REQUIRED IMPORTED_TARGET gstreamer-1.0 gstreamer-app-1.0)
  add_executable(bench_rtc_cdn ${CMAKE_CURRENT_LIST_DIR}/rtc_cdn.cpp)
  target_link_libraries(bench_rtc_cdn PRIVATE platform_rtc corvina_cdn corvina_webservice_lib PkgConfig::BENCH_GST)
endif()
