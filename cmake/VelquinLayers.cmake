# Layers: a target's headers are reached as "<folder>/<name>.h" from the
# repository root, and only by a target that links it.
#
# velquin_layer(<target> [FOLDER <folder>] [HEADERS <name.h>...]) gives
# <target> an include root of its own in the build tree,
# <build>/layers/<target>/, holding <folder>/ with a symbolic link to each
# header of that folder. Subfolders are left out: they are layers of their own
# (platform/qt above platform, webtrail/engine/html/tests above its room). A
# library passes the root on to whatever links it; an executable keeps it.
# FOLDER defaults to the current source folder; HEADERS limits the root to the
# named headers (a library's public face, say).
#
# A new layer, say the Webtrail window's folder:
#
#   add_library(webtrail_shell STATIC main_window.cpp ...)
#   velquin_layer(webtrail_shell)
#   target_link_libraries(webtrail_shell PUBLIC webtrail_engine velquin_platform_qt)
#
# A test program whose sources include headers of their own folder from the
# root ("formsmith/wizard/tests/wizard_fixture.h") calls velquin_layer too.
# A header added to a layer's folder is linked at the next build (the folder
# is globbed with CONFIGURE_DEPENDS).
function(velquin_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "HEADERS")
  if(arg_FOLDER)
    set(folder ${arg_FOLDER})
  else()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(source ${PROJECT_SOURCE_DIR}/${folder})
  if(arg_HEADERS)
    set(headers ${arg_HEADERS})
  else()
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.h)
  endif()

  set(root ${PROJECT_BINARY_DIR}/layers/${target})
  set(linked ${root}/${folder})
  file(MAKE_DIRECTORY ${linked})
  # Links to headers that are gone (or no longer named) go too.
  file(GLOB present LIST_DIRECTORIES false RELATIVE ${linked} ${linked}/*.h)
  set(headers_changed FALSE)
  foreach(header ${present})
    if(NOT header IN_LIST headers)
      file(REMOVE ${linked}/${header})
      set(headers_changed TRUE)
    endif()
  endforeach()
  foreach(header ${headers})
    if(NOT header IN_LIST present)
      set(headers_changed TRUE)
    endif()
  endforeach()
  # The moc step of a build folder reruns only for the files it has seen: a
  # header added since (a new window class, say) would not be moc'ed and the
  # link would miss its meta-object code. Without its stamp the step reruns.
  if(headers_changed)
    get_target_property(binary_dir ${target} BINARY_DIR)
    file(REMOVE ${binary_dir}/${target}_autogen/timestamp)
  endif()
  foreach(header ${headers})
    if(NOT EXISTS ${source}/${header})
      message(FATAL_ERROR "velquin_layer(${target}): ${folder}/${header} does not exist")
    endif()
    file(CREATE_LINK ${source}/${header} ${linked}/${header} SYMBOLIC)
  endforeach()

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
