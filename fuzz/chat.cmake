# The sanitiser of the chat content that peers send.
if(TARGET corvina_chat)
  corvina_fuzzer(chat_sanitizer_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/chat_sanitizer_fuzzer.cpp
    LIBS corvina_chat)
endif()
