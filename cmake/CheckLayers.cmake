# Fails when a source file includes a header of a layer above its own.
#
#   cmake -DSOURCE_DIR=<dir> -DLAYERS=core,units,...,app -DENGINE=platform -P CheckLayers.cmake
#
# LAYERS lists the game folders below SOURCE_DIR, lowest first: a file of one of them may
# include headers of its own folder, of lower ones and of the engine. The ENGINE folder may
# include none of the game folders. Other folders are not checked. An include names a folder
# by its first path component ("units/unit_bace.h"), or by the folder a relative path such as
# "../units/unit_bace.h" resolves to. Every offending include is reported, then the script
# fails; it prints nothing when all is well.

if(NOT SOURCE_DIR OR NOT LAYERS OR NOT ENGINE)
  message(FATAL_ERROR "CheckLayers: SOURCE_DIR, LAYERS and ENGINE are required")
endif()
string(REPLACE "," ";" layers "${LAYERS}")
get_filename_component(root "${SOURCE_DIR}" ABSOLUTE)
get_filename_component(rootName "${root}" NAME)

file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*.h" "${root}/*.hpp" "${root}/*.cpp"
     "${root}/*.cc")
list(SORT files)

set(faults 0)
foreach(rel IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder "${rel}")
  if(folder STREQUAL rel)
    continue()  # a file directly in SOURCE_DIR belongs to no folder
  endif()
  list(FIND layers "${folder}" rank)
  if(rank EQUAL -1 AND NOT folder STREQUAL ENGINE)
    continue()
  endif()

  file(STRINGS "${root}/${rel}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  get_filename_component(dir "${root}/${rel}" DIRECTORY)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" path "${line}")
    set(target "")
    if(EXISTS "${dir}/${path}")
      get_filename_component(resolved "${dir}/${path}" ABSOLUTE)
      file(RELATIVE_PATH inside "${root}" "${resolved}")
      if(NOT inside MATCHES "^\\.\\./")
        string(REGEX MATCH "^[^/]+" target "${inside}")
      endif()
    endif()
    if(target STREQUAL "" AND path MATCHES "/")
      string(REGEX MATCH "^[^/]+" target "${path}")
    endif()
    list(FIND layers "${target}" targetRank)
    if(targetRank EQUAL -1)
      continue()  # the engine, the standard library, a third-party header
    endif()

    if(folder STREQUAL ENGINE)
      message(NOTICE "${rootName}/${rel} includes \"${path}\": the engine (${ENGINE}) may not include the "
              "game folder ${target}")
      math(EXPR faults "${faults} + 1")
    elseif(targetRank GREATER rank)
      message(NOTICE "${rootName}/${rel} includes \"${path}\": ${folder} (layer ${rank}) may not include "
              "${target} (layer ${targetRank}), a higher layer")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  string(REPLACE ";" " -> " order "${layers}")
  message(FATAL_ERROR "${faults} include(s) break the layer order ${order} (lowest first). "
          "A lower layer reaches a higher one through a hook or an interface it declares, "
          "which the higher folder fills (docs/architecture.md, \"Seams\").")
endif()
