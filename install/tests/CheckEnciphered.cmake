# Deciphers each installed file of PAIRS ("source|installed" entries) and
# compares it with its source.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(index 0)
foreach(pair IN LISTS PAIRS)
  string(REPLACE "|" ";" parts "${pair}")
  list(GET parts 0 source)
  list(GET parts 1 installed)
  if(NOT EXISTS ${installed})
    message(FATAL_ERROR "${installed} is missing: build the install_data target")
  endif()
  math(EXPR index "${index} + 1")
  execute_process(COMMAND ${DECIPHER} ${installed} ${WORK}/${index}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${installed} does not decipher")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${source} ${WORK}/${index}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${installed} does not decipher to ${source}")
  endif()
endforeach()
