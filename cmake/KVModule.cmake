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

# kv_module(<prefix> <target> NUMBER <n> [TABLES <file>] [NONDISPONIBLES]
#           [ARCHIVE <name>] [LIBS <library>...] [OBJECTS <object>...])
# A module of the current top folder over its area folders (kv_area with the
# prefix <prefix>), declared after its last area:
# - TABLES: the language tables, written into <file> (Tables<X><n>.cpp in the
#   build folder) by tools/kllgen.py <n> from lang/tables.txt and
#   lang/disponibles.txt, and compiled into the area <prefix>_lang; with
#   NONDISPONIBLES the generator also lists the rows that answer "not
#   available" beside it (<file>'s name with .nondisponibles.txt);
# - the shared library <target>: the entry Main.cpp, compiled into the
#   module alone, and the objects of every area (and OBJECTS), with the
#   export list <target>.exports and the messages of messages.txt;
# - the archive <prefix> (or ARCHIVE) of the same objects without the entry,
#   for the unit tests and the fuzz targets, which take from it only what
#   they reach; LIBS and kvbase come with it (and with the module);
# - the test <top folder>.symbols: the module's dynamic symbols are exactly
#   its export list (tools/check_exports.py).
# Sets <PREFIX>_OBJECTS (the objects) and <PREFIX>_TOUT (the whole archive,
# LIBS, kvbase and the stand-in virtual machine: the base library reaches
# the module's information record and hooks through it) in the caller.
function(kv_module prefix target)
  cmake_parse_arguments(M "NONDISPONIBLES" "NUMBER;TABLES;ARCHIVE" "LIBS;OBJECTS" ${ARGN})
  string(TOUPPER ${prefix} PREFIX)
  if(M_TABLES)
    set(tables ${CMAKE_CURRENT_BINARY_DIR}/${M_TABLES})
    set(sorties ${tables})
    if(M_NONDISPONIBLES)
      get_filename_component(nom ${M_TABLES} NAME_WE)
      list(APPEND sorties ${CMAKE_CURRENT_BINARY_DIR}/${nom}.nondisponibles.txt)
    endif()
    set(donnees ${CMAKE_CURRENT_SOURCE_DIR}/lang/tables.txt ${CMAKE_CURRENT_SOURCE_DIR}/lang/disponibles.txt)
    add_custom_command(OUTPUT ${sorties}
      COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/kllgen.py ${M_NUMBER} ${donnees} ${tables}
      DEPENDS ${PROJECT_SOURCE_DIR}/tools/kllgen.py ${donnees}
      COMMENT "Generating the language tables of module ${M_NUMBER}"
      VERBATIM)
    target_sources(${prefix}_lang PRIVATE ${tables})
  endif()
  get_property(areas GLOBAL PROPERTY ${prefix}_OBJECT_AREAS)
  set(objets)
  foreach(a ${areas})
    list(APPEND objets $<TARGET_OBJECTS:${a}>)
  endforeach()
  list(APPEND objets ${M_OBJECTS})
  kv_add_module(${target} NUMBER ${M_NUMBER} EXPORTS ${CMAKE_CURRENT_SOURCE_DIR}/${target}.exports
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Main.cpp ${objets} LIBS ${M_LIBS})
  kv_add_messages(${target} ${M_NUMBER} ${CMAKE_CURRENT_SOURCE_DIR}/messages.txt)
  set(archive ${prefix})
  if(M_ARCHIVE)
    set(archive ${M_ARCHIVE})
  endif()
  add_library(${archive} STATIC ${objets})
  target_include_directories(${archive} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${archive} PUBLIC ${M_LIBS} kvbase)
  if(KV_TESTS AND NOT KV_TSAN)
    file(RELATIVE_PATH top ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    add_test(NAME ${top}.symbols COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/check_exports.py
             $<TARGET_FILE:${target}> ${CMAKE_CURRENT_SOURCE_DIR}/${target}.exports)
  endif()
  set(${PREFIX}_OBJECTS ${objets} PARENT_SCOPE)
  set(${PREFIX}_TOUT "$<LINK_LIBRARY:WHOLE_ARCHIVE,${archive}>" ${M_LIBS} kvbase kv250vm64 PARENT_SCOPE)
endfunction()

# kv_add_messages(<target> <module-number> <messages-file>)
# Links the module's message table `gstMessageTable<module-number>` into the
# target. The table is packed once per messages file, together with the base
# library's own messages (base/res/messages.txt: every module carries them),
# at build time (tools/kvrespack) into a generated source compiled into the
# object library kvmessages<module-number> (a suffix tells apart two files
# of one number), which the module, its tests and
# its fuzz targets share. A number given in both files, or a message whose
# languages take different arguments, stops the build; the check is also a
# test. The file format is described in tools/kvrespack.cpp.
function(kv_add_messages target number file)
  get_filename_component(src ${file} ABSOLUTE)
  # One table per file: kvmessages<number>, or with a suffix when another
  # file already gives a table of that number (the test modules').
  string(MD5 key "${number}:${src}")
  get_property(lib GLOBAL PROPERTY KV_MESSAGES_${key})
  if(NOT lib)
    set(lib kvmessages${number})
    set(n 2)
    while(TARGET ${lib})
      set(lib kvmessages${number}_${n})
      math(EXPR n "${n} + 1")
    endwhile()
    set_property(GLOBAL PROPERTY KV_MESSAGES_${key} ${lib})
    set(base ${PROJECT_SOURCE_DIR}/base/res/messages.txt)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${lib}.cpp)
    add_custom_command(OUTPUT ${out}
      COMMAND kvrespack ${number} ${out} ${base} ${src}
      DEPENDS kvrespack ${base} ${src}
      COMMENT "Packing the messages of module ${number}"
      VERBATIM)
    add_library(${lib} OBJECT ${out})
    target_include_directories(${lib} PRIVATE ${PROJECT_SOURCE_DIR})
    set_target_properties(${lib} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    if(KV_TESTS)
      add_test(NAME messages.${lib} COMMAND kvrespack --check ${base} ${src})
    endif()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "OBJECT_LIBRARY")
    # An object library passes on only its own objects to the targets that
    # link it: the table's object goes with them as a link item.
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${lib}>)
    add_dependencies(${target} ${lib})
  else()
    target_link_libraries(${target} PRIVATE ${lib})
  endif()
endfunction()

# kv_add_table_check(<test> <module-target> <script> [ARGS ...] [ENVIRONMENT ...])
# A test in which an independent python3 reader loads the built module and
# checks its descriptor and language tables (<script> <module file> ARGS).
# A sanitized module needs the sanitizer's runtime loaded first; the
# ThreadSanitizer build, which runs the threaded tests only, leaves the test
# out, as does a configuration without tests or without the module.
function(kv_add_table_check test module script)
  cmake_parse_arguments(C "" "" "ARGS;ENVIRONMENT" ${ARGN})
  if(NOT KV_TESTS OR KV_TSAN OR NOT TARGET ${module})
    return()
  endif()
  set(env ${C_ENVIRONMENT})
  if(KV_SANITIZE)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      set(rt libclang_rt.asan-x86_64.so)
    else()
      set(rt libasan.so)
    endif()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${rt} OUTPUT_VARIABLE rtpath
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(PREPEND env "LD_PRELOAD=${rtpath}" "ASAN_OPTIONS=detect_leaks=0")
  endif()
  add_test(NAME ${test} COMMAND /usr/bin/python3 ${script} $<TARGET_FILE:${module}> ${C_ARGS})
  if(env)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${env}")
  endif()
endfunction()
