# cmake -DSOURCE_DIR=<src> -DVERSION=<x.y.z> -DOUTPUT=<header> -P ProgramVersion.cmake
#
# Writes the program's version into OUTPUT: VERSION, then '+' and the first 12 hex digits of a
# digest of every game source under SOURCE_DIR (the window front end aside, which draws but does
# not play). Any change to the game code gives a new version, and replays recorded by another
# build refuse to play rather than drift. The header is rewritten only when the text changes, so
# an unchanged tree recompiles nothing.
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(FILTER files EXCLUDE REGEX "^platform/render/")
list(SORT files)
set(listing "")
foreach(f IN LISTS files)
  file(SHA256 ${SOURCE_DIR}/${f} digest)
  string(APPEND listing "${f} ${digest}\n")
endforeach()
string(SHA256 digest "${listing}")
string(SUBSTRING ${digest} 0 12 short)
set(text "#pragma once\n// Written by cmake/ProgramVersion.cmake at every build.\n#define GAME_PROGRAM_VERSION \"${VERSION}+${short}\"\n")
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
