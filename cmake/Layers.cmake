# The code is built in layers, each a library that sees only the headers of the layers it stands
# on: the host (the engine stand-in), the simulation on the host, the game on the simulation, the
# platform (drawing, window, sound out) on the host, then the programs on all of them. A layer's include root is a folder of links
# to its source folders, so that an include of a header from a layer above fails to compile.

set(TOUCHLINE_LAYER_ROOT "${CMAKE_BINARY_DIR}/layers")

# touchline_layer_root(<layer> <folder>...): links src/<folder> under layers/<layer>/ and
# returns the root in <layer>_INCLUDE_ROOT.
function(touchline_layer_root layer)
  set(root "${TOUCHLINE_LAYER_ROOT}/${layer}")
  file(MAKE_DIRECTORY "${root}")
  # A folder that left the layer leaves its root too, in a build folder made before.
  file(GLOB entries RELATIVE "${root}" "${root}/*")
  foreach(entry IN LISTS entries)
    if(NOT entry IN_LIST ARGN)
      file(REMOVE "${root}/${entry}")
    endif()
  endforeach()
  foreach(folder IN LISTS ARGN)
    if(NOT EXISTS "${root}/${folder}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
  endforeach()
  set(${layer}_INCLUDE_ROOT "${root}" PARENT_SCOPE)
endfunction()

# touchline_layer_sources(<var> <folder>...): every .cpp under those source folders.
function(touchline_layer_sources var)
  set(globs)
  foreach(folder IN LISTS ARGN)
    list(APPEND globs "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${globs})
  set(${var} ${sources} PARENT_SCOPE)
endfunction()
