# One library for each folder of src/, named after it (tools/batch gives kavinor_tools_batch),
# linking only the folders below it in src/Layers.txt. Each is built once for every variant in
# KAVINOR_VARIANTS: "plain" for the programs, "sanitized" for the tests under the address and
# undefined-behaviour sanitizers, "fuzz" for libFuzzer. A variant's libraries carry its suffix
# (kavinor_plan_sailing_sanitized) and its flags, KAVINOR_<VARIANT>_FLAGS, so that a variant links only
# with itself.

file(STRINGS ${PROJECT_SOURCE_DIR}/src/Layers.txt KAVINOR_LAYERS REGEX "^[^#]")

function(kavinor_variant_suffix variant out)
  if(variant STREQUAL "plain")
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} "_${variant}" PARENT_SCOPE)
  endif()
endfunction()

# The library of a folder in a variant: kavinor_folder_target(tools/batch sanitized name).
function(kavinor_folder_target folder variant out)
  string(REPLACE "/" "_" stem ${folder})
  kavinor_variant_suffix(${variant} suffix)
  set(${out} kavinor_${stem}${suffix} PARENT_SCOPE)
endfunction()

# kavinor_folder_library(<folder> SOURCES ... [BELOW <folders>...] [LIBRARIES <outside libraries>...]
#                        [PRIVATE_INCLUDES <folders>...])
function(kavinor_folder_library folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;BELOW;LIBRARIES;PRIVATE_INCLUDES" ${ARGN})
  list(FIND KAVINOR_LAYERS ${folder} own)
  if(own EQUAL -1)
    message(FATAL_ERROR "src/${folder} is not in src/Layers.txt")
  endif()
  foreach(below IN LISTS ARG_BELOW)
    list(FIND KAVINOR_LAYERS ${below} place)
    if(place EQUAL -1 OR NOT place LESS own)
      message(FATAL_ERROR "src/${folder} links src/${below}, which does not stand below it in src/Layers.txt")
    endif()
  endforeach()
  foreach(variant IN LISTS KAVINOR_VARIANTS)
    kavinor_folder_target(${folder} ${variant} name)
    string(TOUPPER ${variant} VARIANT)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PUBLIC ${KAVINOR_FP_FLAGS} ${KAVINOR_${VARIANT}_FLAGS} PRIVATE ${KAVINOR_WARNINGS})
    target_link_options(${name} PUBLIC ${KAVINOR_${VARIANT}_FLAGS})
    set(links)
    foreach(below IN LISTS ARG_BELOW)
      kavinor_folder_target(${below} ${variant} target)
      list(APPEND links ${target})
    endforeach()
    target_link_libraries(${name} PUBLIC ${links} ${ARG_LIBRARIES})
    target_include_directories(${name} PRIVATE ${ARG_PRIVATE_INCLUDES})
  endforeach()
endfunction()
