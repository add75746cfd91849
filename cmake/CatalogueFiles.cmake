# The files made from a catalogue's entries: for each line of CATALOGUE that
# matches LINE and each of PATTERNS it matches, every name of NAMES with "@"
# replaced by the pattern's first capture, under FOLDER. A change to the
# catalogue configures the build again.
function(corvina_catalogue_files out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "CATALOGUE;LINE;FOLDER" "PATTERNS;NAMES")
  file(STRINGS ${arg_CATALOGUE} lines ENCODING UTF-8 REGEX "${arg_LINE}")
  set(files)
  foreach(line IN LISTS lines)
    foreach(pattern IN LISTS arg_PATTERNS)
      if(line MATCHES "${pattern}")
        foreach(name IN LISTS arg_NAMES)
          string(REPLACE "@" "${CMAKE_MATCH_1}" name "${name}")
          list(APPEND files ${arg_FOLDER}/${name})
        endforeach()
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES files)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${arg_CATALOGUE})
  set(${out} ${files} PARENT_SCOPE)
endfunction()
