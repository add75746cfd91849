# The message loop while a web request waits on a stalled local web service:
# how long the request takes and how long the loop's timers go without a
# tick meanwhile.
if(TARGET corvina_webapi AND TARGET corvina_webservice_lib)
  add_executable(bench_web_stall ${CMAKE_CURRENT_LIST_DIR}/web_stall.cpp)
  target_link_libraries(bench_web_stall PRIVATE corvina_webapi corvina_webservice_lib)
endif()
