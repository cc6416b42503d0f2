# The build's include-layer check on small source trees: each case writes one tree, runs the
# check on it and compares the outcome and the message with what the case expects.
#
#   cmake -DCHECKER=<CheckLayers.cmake> -DWORK_DIR=<scratch dir> -P check_layers_test.cmake

set(order "core,units,control,app")
set(failures 0)

# check_case(<name> <expect: pass | fail> <message regex or ""> <file> <text> [<file> <text>]...)
function(check_case name expect pattern)
  set(tree "${WORK_DIR}/${name}/src")
  file(REMOVE_RECURSE "${WORK_DIR}/${name}")
  set(args ${ARGN})
  list(LENGTH args n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET args ${i} file)
    list(GET args ${j} text)
    file(WRITE "${tree}/${file}" "${text}\n")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DLAYERS=${order}
                          -DENGINE=platform -P ${CHECKER}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  set(ok TRUE)
  if(expect STREQUAL "pass" AND NOT rc EQUAL 0)
    set(ok FALSE)
  elseif(expect STREQUAL "fail" AND rc EQUAL 0)
    set(ok FALSE)
  endif()
  if(ok AND pattern AND NOT err MATCHES "${pattern}")
    set(ok FALSE)
  endif()
  if(NOT ok)
    message(NOTICE "FAILED ${name}: expected ${expect} matching '${pattern}', got exit ${rc}:\n"
            "${err}${out}")
    math(EXPR f "${failures} + 1")
    set(failures ${f} PARENT_SCOPE)
  else()
    message(STATUS "ok ${name}")
  endif()
endfunction()

check_case(downward_includes pass ""
  core/a.h "#include \"platform/scene/world.h\"\n#include <vector>"
  units/u.h "#include \"core/a.h\"\n#include \"units/v.h\""
  units/v.h "#pragma once"
  control/c.cpp "#include \"units/u.h\"\n#include \"core/a.h\"\n#include <glm/glm.hpp>"
  app/main.cpp "#include \"control/c.h\"\n#include \"units/u.h\""
  alloc_counter/n.cpp "#include \"app/main.h\"")
check_case(upward_include fail
  "src/units/u\\.h includes \"control/ai\\.h\": units \\(layer 1\\) may not include control \\(layer 2\\)"
  units/u.h "#include \"core/a.h\"\n  #  include \"control/ai.h\""
  control/ai.h "#pragma once")
check_case(upward_through_relative_path fail
  "src/core/g\\.cpp includes \"\\.\\./units/u\\.h\": core \\(layer 0\\) may not include units"
  core/g.cpp "#include \"../units/u.h\""
  units/u.h "#pragma once")
check_case(angle_brackets_count_too fail "core \\(layer 0\\) may not include app"
  core/g.cpp "#include <app/main.h>")
check_case(engine_includes_game fail
  "src/platform/scene/w\\.cpp includes \"core/a\\.h\": the engine \\(platform\\) may not include the game folder core"
  platform/scene/w.cpp "#include \"platform/scene/w.h\"\n#include \"core/a.h\"")
check_case(every_fault_is_reported fail "2 include\\(s\\) break the layer order core -> units -> control -> app"
  core/a.cpp "#include \"units/u.h\""
  units/u.cpp "#include \"app/main.h\"")
check_case(commented_include_is_ignored pass "" core/a.cpp "// #include \"control/ai.h\"")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} layer check case(s) failed")
endif()
