# CXmlDocument against pugixml on a generated 1 MB catalogue.
if(TARGET corvina_xml)
  find_package(pugixml REQUIRED)
  add_executable(bench_xml ${CMAKE_CURRENT_LIST_DIR}/xml_parse.cpp)
  target_link_libraries(bench_xml PRIVATE corvina_xml pugixml)
endif()
