# The sanitiser of the chat content that peers send. Its parse costs about
# two allocations a byte; 2 KiB inputs reach every path (the plain-text one
# past 2000 tag openings too) at several times the speed of the 6 KiB seeds.
if(TARGET corvina_chat)
  corvina_fuzzer(chat_sanitizer_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/chat_sanitizer_fuzzer.cpp
    LIBS corvina_chat
    OPTIONS -max_len=2048)
endif()
