# kv_area(<prefix> <area> [USES <area>...] [LIBS <library>...] [PCH <target>] [FOLDERS <folder>...])
# One area folder of a top folder (base/text, base/serial ...): an object
# library <prefix>_<area> of the folder's sources (an interface library when
# the folder holds only headers). USES names the areas of the same top folder
# whose headers it may include; an include of any other area's header stops
# the configuration, so that a layering mistake is a build error, and so
# does an include of the fuzz targets' folder (fuzz/...), tooling over every
# area that no area may use. Includes are written from the repository root
# ("base/serial/KVBuffer.h"). The library reuses a precompiled header of the
# standard headers (PCH names another one, KV_AREA_PCH sets a folder's
# default; see kv_areas_pch).
function(kv_area prefix area)
  cmake_parse_arguments(A "" "PCH" "USES;LIBS;FOLDERS" ${ARGN})
  # A folder of an area counts as that area for the areas that use it
  foreach(d ${A_FOLDERS})
    set_property(GLOBAL PROPERTY KV_DOSSIER_${prefix}_${d} ${area})
  endforeach()
  # FOLDERS: further folders whose sources belong to this one library (two
  # subsystems that call each other both ways: each folder keeps its own
  # files and tests, the layering check sees them as one area).
  set(sources)
  set(files)
  foreach(d ${area} ${A_FOLDERS})
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    file(GLOB_RECURSE f CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND sources ${s})
    list(APPEND files ${f})
  endforeach()
  list(FILTER files EXCLUDE REGEX "/tests/")
  file(RELATIVE_PATH top ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(f ${files})
    file(STRINGS ${f} includes REGEX "^#include \"(${top}/[a-z0-9]+|fuzz)/")
    foreach(line ${includes})
      if(line MATCHES "^#include \"fuzz/")
        message(FATAL_ERROR "${f}: ${top}/${area} may not include fuzz/ (the fuzz targets' folder: no area uses it)")
      endif()
      string(REGEX REPLACE "^#include \"${top}/([a-z0-9]+)/.*" "\\1" used "${line}")
      get_property(proprietaire GLOBAL PROPERTY KV_DOSSIER_${prefix}_${used})
      if(proprietaire AND proprietaire IN_LIST A_USES)
        continue()
      endif()
      if(NOT used STREQUAL area AND NOT used IN_LIST A_FOLDERS AND NOT used IN_LIST A_USES)
        message(FATAL_ERROR "${f}: ${top}/${area} may not include ${top}/${used} (not in its USES list)")
      endif()
    endforeach()
  endforeach()
  set(target ${prefix}_${area})
  if(sources)
    add_library(${target} OBJECT ${sources})
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR})
  foreach(u ${A_USES})
    target_link_libraries(${target} ${scope} ${prefix}_${u})
  endforeach()
  if(A_LIBS)
    target_link_libraries(${target} ${scope} ${A_LIBS})
  endif()
  if(sources)
    set_property(GLOBAL APPEND PROPERTY ${prefix}_OBJECT_AREAS ${target})
    if(NOT A_PCH)
      set(A_PCH ${KV_AREA_PCH})
    endif()
    kv_pch(${target} PCH ${A_PCH})
  endif()
endfunction()

# Precompiled headers of the libraries. A unity batch of library code spends
# about a third of its compile time reading the standard headers (and a GUI
# batch half of it reading Qt's): each area library, fuzz harness and the
# few large libraries that ask for it (kv_pch) reuse one header compiled
# once, kvstd_pch (standard headers) or the one its folder names (the
# GUI's kvqt_pch). A header is reusable only with the options it was
# compiled with, so each comes in two forms, for hidden and for default
# visibility (<name>_defaut); a target given options of its own (an
# optimisation level, in the sanitizer builds) or a program (position
# independence differs) keeps reading the headers itself. Applied once
# every folder is read, when each target's options are known.
option(KV_PCH "Libraries reuse precompiled standard headers" ON)
set(KV_PCH_STD <cstdint> <cstddef> <cstdlib> <cstring> <cwchar> <cwctype> <cstdio> <cstdarg>
  <climits> <cmath> <cerrno> <new> <utility> <string> <vector> <memory> <algorithm> <atomic>
  <mutex> <map> <chrono> <unordered_map> <functional>)
# kv_pch_target(<target> [LIBS ...] [HEADERS ...]): the two object libraries
# <target> (hidden visibility, as area libraries) and <target>_defaut, each
# compiling one empty source with the precompiled header of the standard
# headers and HEADERS, with the definitions and include paths of LIBS.
function(kv_pch_target target)
  cmake_parse_arguments(P "" "" "LIBS;HEADERS" ${ARGN})
  foreach(t ${target} ${target}_defaut)
    add_library(${t} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PchVide.cpp)
    set_target_properties(${t} PROPERTIES UNITY_BUILD OFF)
    if(P_LIBS)
      target_link_libraries(${t} PRIVATE ${P_LIBS})
    endif()
    target_precompile_headers(${t} PRIVATE ${KV_PCH_STD} ${P_HEADERS})
  endforeach()
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()
if(KV_PCH)
  kv_pch_target(kvstd_pch)
endif()
set_property(GLOBAL PROPERTY KV_AREAS_PCH "")
# kv_pch(<target> [PCH <header target>]): the target reuses a precompiled
# header (kvstd_pch by default) when its options allow it.
function(kv_pch target)
  cmake_parse_arguments(P "" "PCH" "" ${ARGN})
  if(NOT P_PCH)
    set(P_PCH kvstd_pch)
  endif()
  set_target_properties(${target} PROPERTIES KV_PCH ${P_PCH})
  set_property(GLOBAL APPEND PROPERTY KV_AREAS_PCH ${target})
endfunction()
function(kv_areas_pch)
  if(NOT KV_PCH)
    return()
  endif()
  get_property(liste GLOBAL PROPERTY KV_AREAS_PCH)
  foreach(t ${liste})
    get_target_property(pch ${t} KV_PCH)
    get_target_property(type ${t} TYPE)
    get_target_property(pic ${t} POSITION_INDEPENDENT_CODE)
    if(NOT TARGET ${pch} OR type STREQUAL "EXECUTABLE" OR NOT pic)
      continue()
    endif()
    get_target_property(visibilite ${t} CXX_VISIBILITY_PRESET)
    get_target_property(inlines ${t} VISIBILITY_INLINES_HIDDEN)
    if(visibilite STREQUAL "hidden" AND inlines)
    elseif(NOT visibilite AND NOT inlines)
      set(pch ${pch}_defaut)
    else()
      continue()
    endif()
    # Options of its own: the target's options differ from those every
    # target starts with, which the header target kept (an explicit -O0
    # in an unoptimised build is no difference).
    get_target_property(options ${t} COMPILE_OPTIONS)
    get_target_property(reference ${pch} COMPILE_OPTIONS)
    if("-O0" IN_LIST reference)
      list(REMOVE_ITEM options -O0)
      list(REMOVE_ITEM reference -O0)
    endif()
    if(NOT "${options}" STREQUAL "${reference}")
      continue()
    endif()
    target_precompile_headers(${t} REUSE_FROM ${pch})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kv_areas_pch)

# kv_sources_fils(<var> <filter>): in a ThreadSanitizer build, which runs
# only the tests of a threaded binary's FILS filter (kv_threaded_test),
# keeps in the list <var> the test files that define one of the tests the
# filter selects and those that define no test (shared fixtures and
# helpers); elsewhere, or without a filter, the list stays whole. A test is
# matched by its whole name (Suite.Name against each pattern of the filter,
# '*' and '?' as GoogleTest reads them), so that a file holding other tests
# of the same suite but none of the selected ones is not compiled: a
# threaded test written among many single-threaded ones of its suite sits in
# a small file of its own (test_<Name>Fils.cpp, its fixture in a header
# when the other tests share it), which is all the binary compiles here.
# A parameterised test (TEST_P) is matched by its suite alone, its full
# names being made at run time, and so is one whose name is on a line of
# its own. A filter with negative patterns ("-") keeps the whole list.
function(kv_sources_fils var filtre)
  if(NOT KV_TSAN OR NOT filtre OR filtre MATCHES "-")
    return()
  endif()
  string(REPLACE ":" ";" filtres "${filtre}")
  set(motifs)
  set(suites)
  foreach(f ${filtres})
    # Suite.Name as a regular expression over "Suite,Name".
    string(REPLACE "." "," m "${f}")
    string(REPLACE "?" "[A-Za-z0-9_]" m "${m}")
    string(REPLACE "*" "[A-Za-z0-9_]*" m "${m}")
    list(APPEND motifs "${m}")
    string(REGEX REPLACE "\\..*" "" suite "${f}")
    list(APPEND suites ${suite})
  endforeach()
  list(REMOVE_DUPLICATES suites)
  list(JOIN motifs "|" motif)
  list(JOIN suites "|" motif_suites)
  set(gardes)
  foreach(src ${${var}})
    file(STRINGS ${src} tests REGEX "^TEST(_F|_P)?\\(")
    if(NOT tests)
      list(APPEND gardes ${src})
      continue()
    endif()
    foreach(t ${tests})
      string(REGEX REPLACE "[ \t]" "" t "${t}")
      # A test whose name goes on to the next line is matched by its suite.
      if(t MATCHES "^TEST(_F)?\\((${motif})\\)" OR t MATCHES "^TEST_P\\((${motif_suites}),"
         OR t MATCHES "^TEST(_F)?\\((${motif_suites}),?$")
        list(APPEND gardes ${src})
        break()
      endif()
    endforeach()
  endforeach()
  set(${var} ${gardes} PARENT_SCOPE)
endfunction()

# kv_area_tests(<prefix> <area> [THREADS] [LIBS ...])
# The unit tests of an area folder (<area>/tests/*.cpp): one test binary,
# <prefix>_<area>_tests, registered as one CTest test. Test binaries share
# one precompiled header (GoogleTest and the standard headers they use) and
# are built in unity batches. THREADS marks a binary some of whose tests
# start threads (directly, or through the loopback HTTP server): only those
# are built in a ThreadSanitizer build (see kv_tests_built), each from the
# test files that hold the tests of its FILS filter, the only ones run
# there (kv_sources_fils, kv_threaded_test); the other builds compile and
# run the whole binary. PCH names
# another precompiled header target than kvtest_pch (the GUI's, with the Qt
# headers); ENVIRONMENT adds variables to the test's environment; SHARDS
# splits a long binary into that many CTest tests (kv_gtest).
function(kv_area_tests prefix area)
  cmake_parse_arguments(T "THREADS" "PCH;FILS;SHARDS" "LIBS;ENVIRONMENT" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(T_THREADS)
    kv_tests_built(wanted THREADS)
  else()
    kv_tests_built(wanted)
  endif()
  if(NOT wanted)
    return()
  endif()
  kv_sources_fils(sources "${T_FILS}")
  set(target ${prefix}_${area}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${T_LIBS})
  if(T_PCH)
    kv_test_target(${target} PCH ${T_PCH})
  else()
    kv_test_target(${target})
  endif()
  file(RELATIVE_PATH top ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  kv_gtest(${top}.${area} ${target} SHARDS "${T_SHARDS}" ENVIRONMENT ${T_ENVIRONMENT} TZ=UTC LC_ALL=C)
  if(T_THREADS)
    foreach(t ${KV_GTEST_NOMS})
      kv_threaded_test(${t} ${target} FILS "${T_FILS}")
    endforeach()
  endif()
endfunction()

# kv_gtest(<name> <target> [SHARDS <n>] [ENVIRONMENT ...]): registers a
# GoogleTest binary with CTest, as one test <name>, or with SHARDS as n tests
# <name>.1 ... <name>.n, each running every n-th test of the binary
# (GoogleTest's own sharding), so that a long binary does not hold the end
# of a parallel run on its own; the shards are given a high COST so that a
# cold run (no timings from an earlier one) starts them first. The
# ThreadSanitizer build, which runs only
# the tests that start threads, never shards. Each test's TEST_TMPDIR is a
# folder of its own in the build tree. KV_GTEST_NOMS is set, in the
# caller's scope, to the names registered.
function(kv_gtest name target)
  cmake_parse_arguments(T "" "SHARDS" "ENVIRONMENT" ${ARGN})
  # GoogleTest's TempDir() is the test's own folder of the build tree, not
  # the shared /tmp: two builds tested at once must not write one file.
  set(tmp ${CMAKE_BINARY_DIR}/tmp/${name})
  if(NOT T_SHARDS OR T_SHARDS LESS 2 OR KV_TSAN)
    file(MAKE_DIRECTORY ${tmp})
    add_test(NAME ${name} COMMAND ${target})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT};TEST_TMPDIR=${tmp}")
    set(KV_GTEST_NOMS ${name} PARENT_SCOPE)
    return()
  endif()
  set(noms)
  math(EXPR dernier "${T_SHARDS} - 1")
  foreach(i RANGE ${dernier})
    math(EXPR n "${i} + 1")
    # A folder per shard: the tests of one suite, which share their
    # fixture's folder, run in several shards at once.
    file(MAKE_DIRECTORY ${tmp}.${n})
    add_test(NAME ${name}.${n} COMMAND ${target})
    set_tests_properties(${name}.${n} PROPERTIES ENVIRONMENT
      "${T_ENVIRONMENT};TEST_TMPDIR=${tmp}.${n};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${i}" COST 100)
    list(APPEND noms ${name}.${n})
  endforeach()
  set(KV_GTEST_NOMS ${noms} PARENT_SCOPE)
endfunction()

# kv_threaded_test(<test> <target> [FILS <filter>]): labels the CTest test
# "threads" and adds its binary to kv_threaded_tests, the target that builds
# every threaded test binary with what it links and loads (the
# ThreadSanitizer build of CI builds that target alone). FILS names, as a
# GoogleTest filter, the tests of the binary that start threads (directly,
# through a fixture or the loopback HTTP server): the ThreadSanitizer build
# runs those alone, since a test on one thread has no race to find, and
# fails when the filter selects none (a renamed test).
set_property(GLOBAL PROPERTY KV_THREADED_TESTS "")
function(kv_threaded_test test target)
  cmake_parse_arguments(T "" "FILS" "" ${ARGN})
  set_tests_properties(${test} PROPERTIES LABELS threads)
  set_property(GLOBAL APPEND PROPERTY KV_THREADED_TESTS ${target})
  if(KV_TSAN AND T_FILS)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=${T_FILS}")
    set_tests_properties(${test} PROPERTIES FAIL_REGULAR_EXPRESSION "Running 0 tests")
  endif()
endfunction()
# kv_list_target(<target> <property>): the target that builds every target
# a global property lists (called once the whole tree has been read).
function(kv_list_target cible propriete)
  get_property(liste GLOBAL PROPERTY ${propriete})
  add_custom_target(${cible})
  if(liste)
    add_dependencies(${cible} ${liste})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kv_list_target kv_threaded_tests KV_THREADED_TESTS)

# kv_slow_test(<test> <target>): labels the CTest test "lent" (long runs:
# thousands of operations, several processes at once) and adds its binary to
# kv_lent_tests, the target that CI builds alone in Release to run them
# there, the sanitizer build leaving them out ("ctest -LE lent").
set_property(GLOBAL PROPERTY KV_LENT_TESTS "")
function(kv_slow_test test target)
  set_tests_properties(${test} PROPERTIES LABELS lent)
  set_property(GLOBAL APPEND PROPERTY KV_LENT_TESTS ${target})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kv_list_target kv_lent_tests KV_LENT_TESTS)

# kv_tests_built(<var> [THREADS]): sets <var> to whether a test binary is
# built in this configuration: every one normally; in a ThreadSanitizer
# build (KV_TSAN) only the binaries whose tests start threads (THREADS), so
# that the second build of CI compiles the libraries and those alone.
function(kv_tests_built var)
  cmake_parse_arguments(T "THREADS" "" "" ${ARGN})
  if(NOT KV_TESTS OR (KV_TSAN AND NOT T_THREADS))
    set(${var} FALSE PARENT_SCOPE)
  else()
    set(${var} TRUE PARENT_SCOPE)
  endif()
endfunction()

# kv_test_target(<target> [PCH <pch-target>]): what every test binary
# shares: GoogleTest, the precompiled header of the test support library (or
# the one PCH names, whose position-independence the binary takes), the
# paths of the test fixtures, and the test code's own optimisation
# (KV_TEST_OPTIONS).
function(kv_test_target target)
  cmake_parse_arguments(P "" "PCH" "" ${ARGN})
  if(NOT P_PCH)
    set(P_PCH kvtest_pch)
  endif()
  get_target_property(pic ${P_PCH} POSITION_INDEPENDENT_CODE)
  target_link_libraries(${target} PRIVATE ${P_PCH} GTest::gtest GTest::gtest_main)
  add_dependencies(${target} kvtest_peers)
  target_precompile_headers(${target} REUSE_FROM ${P_PCH})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ${pic})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${KV_UNITY_TESTS} UNITY_BUILD_BATCH_SIZE ${KV_UNITY_TESTS_BATCH})
  # A fixture in an anonymous namespace is fine in a unity batch too (GCC
  # warns about it there).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  target_compile_options(${target} PRIVATE ${KV_TEST_OPTIONS})
endfunction()
