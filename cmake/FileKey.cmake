# The key of enciphered data files and skins: 15 characters, the 16th key byte
# being the terminating zero. The client, the updater and the build's file
# encipherer all take it from here. It obfuscates shipped files; it is not a
# secret once a client is shipped.
set(CORVINA_FILE_KEY "Qz7#mK2@vL9!pX4" CACHE STRING
    "15-character key of the installation's enciphered data files and skins")

string(LENGTH "${CORVINA_FILE_KEY}" _corvina_key_length)
if(NOT _corvina_key_length EQUAL 15)
  message(FATAL_ERROR "CORVINA_FILE_KEY must be exactly 15 bytes long")
endif()

# The header holds the key masked byte by byte (mask 0x5A + 29 * position),
# so the program never carries it as one readable string.
string(HEX "${CORVINA_FILE_KEY}" _corvina_key_hex)
set(CORVINA_FILE_KEY_MASKED_BYTES "")
foreach(_position RANGE 14)
  math(EXPR _offset "${_position} * 2")
  string(SUBSTRING "${_corvina_key_hex}" ${_offset} 2 _byte)
  math(EXPR _masked "(0x${_byte} ^ (0x5A + 29 * ${_position})) & 0xFF" OUTPUT_FORMAT HEXADECIMAL)
  string(APPEND CORVINA_FILE_KEY_MASKED_BYTES "${_masked}, ")
endforeach()

set(CORVINA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/FileKeyValue.h.in
               ${CORVINA_GENERATED_DIR}/files/FileKeyValue.h @ONLY)
unset(_corvina_key_length)
unset(_corvina_key_hex)
unset(_corvina_key_masked)
