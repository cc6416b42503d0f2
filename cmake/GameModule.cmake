# game_glob_sources(<out-var> <dir>...) collects the .cpp files below each directory, so a
# module grows by adding files and nobody edits a shared list.
function(game_glob_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
