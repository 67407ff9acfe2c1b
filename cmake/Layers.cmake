# Each layer's headers are reachable only as "<layer>/header.h" and only by targets that
# link the layer: the layer's include root is a folder holding a single link to it. A stray
# include of a layer a target does not link therefore fails to compile.
function(plenwick_layer_includes target layer)
  set(root ${PROJECT_BINARY_DIR}/layer-include/${layer})
  if(NOT EXISTS ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${layer} SYMBOLIC)
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# Makes the include root of a layer folder that holds several targets.
function(plenwick_layer_includes_dir layer)
  set(root ${PROJECT_BINARY_DIR}/layer-include/${layer})
  if(NOT EXISTS ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${layer} SYMBOLIC)
  endif()
endfunction()
