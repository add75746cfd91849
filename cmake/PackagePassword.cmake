# The password of the gift packages (zip encryption). The engine and the
# package maker take it from here. Like the file key it obfuscates shipped
# files; it is not a secret once a client is shipped.
set(CORVINA_PACKAGE_PASSWORD "3f7a9d21-6be0-4c58-a1f2-9e04a6b5c3e8" CACHE STRING
    "Password of the gift animation packages")

string(LENGTH "${CORVINA_PACKAGE_PASSWORD}" _corvina_pw_length)
if(_corvina_pw_length EQUAL 0 OR _corvina_pw_length GREATER 64)
  message(FATAL_ERROR "CORVINA_PACKAGE_PASSWORD must be 1 to 64 bytes long")
endif()

# The header holds it masked byte by byte (mask 0x33 + 17 * position), so the
# programs never carry it as one readable string.
string(HEX "${CORVINA_PACKAGE_PASSWORD}" _corvina_pw_hex)
set(CORVINA_PACKAGE_PASSWORD_MASKED_BYTES "")
math(EXPR _corvina_pw_last "${_corvina_pw_length} - 1")
foreach(_position RANGE ${_corvina_pw_last})
  math(EXPR _offset "${_position} * 2")
  string(SUBSTRING "${_corvina_pw_hex}" ${_offset} 2 _byte)
  math(EXPR _masked "(0x${_byte} ^ (0x33 + 17 * ${_position})) & 0xFF" OUTPUT_FORMAT HEXADECIMAL)
  string(APPEND CORVINA_PACKAGE_PASSWORD_MASKED_BYTES "${_masked}, ")
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/PackagePasswordValue.h.in
               ${CORVINA_GENERATED_DIR}/anim_engine/PackagePasswordValue.h @ONLY)
unset(_corvina_pw_length)
unset(_corvina_pw_hex)
unset(_corvina_pw_last)
