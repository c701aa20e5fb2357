# How Zarn's libraries are built: one library per folder of src/, each with its own include
# root, so that the layers hold when compiling and not only by convention.
#
# A library's include root is a folder in the build tree that holds one link, named after
# the library's source folder and pointing at it. Headers are included as "folder/name.h",
# so a library reaches the headers of its own folder and of the libraries it links (whose
# roots come with them), and an #include of a layer above it fails: that layer's root is
# not on its include path.
function(zarn_include_root target folder)
  set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# A layer: the sources of src/<folder>, its include root, and the libraries it uses.
function(zarn_layer name folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC ${ARGN})
  zarn_include_root(${name} ${folder})
  set_property(GLOBAL APPEND PROPERTY ZARN_LAYERS ${name})
endfunction()
