# The XML document reader and the enciphered data file reader.
if(TARGET corvina_xml)
  corvina_fuzzer(xml_document_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/xml_document_fuzzer.cpp
    LIBS corvina_xml)
  corvina_fuzzer(cipher_file_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/cipher_file_fuzzer.cpp
    LIBS corvina_files)
endif()
