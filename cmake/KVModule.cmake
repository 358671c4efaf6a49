# kv_add_module(<target> NUMBER <n> SOURCES ...)
# A module is a shared library loaded by the virtual machine with
# RTLD_LOCAL: everything is hidden except the component interface listed in
# the version script, and -Bsymbolic binds the module's own calls and statics
# to itself, so that ten modules and the host can share one process.
function(kv_add_module target)
  cmake_parse_arguments(M "" "NUMBER;EXPORTS" "SOURCES;LIBS" ${ARGN})
  add_library(${target} SHARED ${M_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(NOT M_EXPORTS)
    set(M_EXPORTS ${PROJECT_SOURCE_DIR}/cmake/module.exports)
  endif()
  target_compile_definitions(${target} PRIVATE KV_MODULE_NUMBER=${M_NUMBER})
  target_link_libraries(${target} PRIVATE kvbase ${M_LIBS} ${CMAKE_DL_LIBS})
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${M_EXPORTS} -Wl,-Bsymbolic)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${M_EXPORTS})
endfunction()

# kv_add_messages(<target> <module-number> <messages-file>)
# Packs the module's message texts together with the base library's own
# (base/res/messages.txt: every module carries them) at build time
# (tools/kvrespack) into the source of its message table
# `gstMessageTable<module-number>` and adds that source to the target. A
# number given in both files, or a message whose languages take different
# arguments, stops the build; the check is also a test. The file format is
# described in tools/kvrespack.cpp.
function(kv_add_messages target number file)
  get_filename_component(src ${file} ABSOLUTE)
  set(base ${PROJECT_SOURCE_DIR}/base/res/messages.txt)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_messages${number}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND kvrespack ${number} ${out} ${base} ${src}
    DEPENDS kvrespack ${base} ${src}
    COMMENT "Packing the messages of module ${number}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  if(KV_TESTS)
    add_test(NAME messages.${target}.${number} COMMAND kvrespack --check ${base} ${src})
  endif()
endfunction()
