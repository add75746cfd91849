# The updater's update description reader and its package check (on raw
# bytes, and on archives the package maker writes from the input).
if(TARGET update_worker)
  corvina_fuzzer(update_description_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/update_description_fuzzer.cpp
    LIBS update_worker)
endif()
if(TARGET update_worker AND TARGET packagemaker_lib)
  corvina_fuzzer(update_package_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/update_package_fuzzer.cpp
    LIBS update_worker packagemaker_lib)
endif()
