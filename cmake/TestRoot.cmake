# The tests' own copy of the installation, and the check that the tests left
# the build's installation as the build made it.
#
#   cmake -DMODE=copy  -DROOT=<build>/root -DCOPY=<folder> -DMANIFEST=<file> -P TestRoot.cmake
#   cmake -DMODE=check -DROOT=<build>/root -DMANIFEST=<file> -P TestRoot.cmake
#
# copy: makes COPY afresh from ROOT (the programs in Bin/ linked, since the
# tests only run them; everything else copied, since the tests write
# settings, logs and downloads there) and writes MANIFEST, every file of ROOT with its digest.
# check: fails, naming them, when files of ROOT were added, removed or
# changed since.
cmake_minimum_required(VERSION 3.25)

function(root_manifest root out)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
  list(SORT files)
  set(lines)
  foreach(file IN LISTS files)
    if(IS_SYMLINK ${root}/${file})
      file(READ_SYMLINK ${root}/${file} target)
      list(APPEND lines "${file} -> ${target}")
    else()
      file(SHA256 ${root}/${file} digest)
      list(APPEND lines "${file} ${digest}")
    endif()
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

if(NOT ROOT OR NOT MANIFEST OR NOT IS_DIRECTORY ${ROOT})
  message(FATAL_ERROR "TestRoot.cmake: ROOT (an installation) and MANIFEST are needed")
endif()

if(MODE STREQUAL "copy")
  if(NOT COPY)
    message(FATAL_ERROR "TestRoot.cmake: COPY is needed")
  endif()
  file(REMOVE_RECURSE ${COPY})
  file(MAKE_DIRECTORY ${COPY})
  file(GLOB entries RELATIVE ${ROOT} ${ROOT}/*)
  foreach(entry IN LISTS entries)
    if(entry STREQUAL "Bin")
      # A folder of its own, so that paths relative to the programs stay in
      # the copy; the programs themselves hard-linked.
      file(MAKE_DIRECTORY ${COPY}/Bin)
      file(GLOB programs RELATIVE ${ROOT}/Bin ${ROOT}/Bin/*)
      foreach(program IN LISTS programs)
        file(CREATE_LINK ${ROOT}/Bin/${program} ${COPY}/Bin/${program} COPY_ON_ERROR)
      endforeach()
    else()
      file(COPY ${ROOT}/${entry} DESTINATION ${COPY})
    endif()
  endforeach()
  root_manifest(${ROOT} lines)
  list(JOIN lines "\n" text)
  file(WRITE ${MANIFEST} "${text}\n")
elseif(MODE STREQUAL "check")
  if(NOT EXISTS ${MANIFEST})
    message(FATAL_ERROR "TestRoot.cmake: ${MANIFEST} is missing; the copy step did not run")
  endif()
  file(STRINGS ${MANIFEST} before)
  root_manifest(${ROOT} after)
  set(changed)
  foreach(line IN LISTS before)
    if(NOT line IN_LIST after)
      string(REGEX REPLACE " .*" "" name "${line}")
      list(APPEND changed "  changed or removed: ${name}")
    endif()
  endforeach()
  foreach(line IN LISTS after)
    if(NOT line IN_LIST before)
      string(REGEX REPLACE " .*" "" name "${line}")
      list(APPEND changed "  added or changed: ${name}")
    endif()
  endforeach()
  if(changed)
    list(REMOVE_DUPLICATES changed)
    list(JOIN changed "\n" text)
    message(FATAL_ERROR "The tests changed the build's installation ${ROOT}:\n${text}\n"
                        "Tests work in a copy of it (CORVINA_ROOT) or a temporary folder.")
  endif()
else()
  message(FATAL_ERROR "TestRoot.cmake: MODE is copy or check")
endif()
