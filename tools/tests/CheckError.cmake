# Runs kvrespack on a bad messages file (CASE, after the base file BASE) and checks that it fails with
# the message that the file's first line announces after "# expect: ", and
# that it leaves no output behind.
file(STRINGS ${CASE} first LIMIT_COUNT 1)
string(REGEX REPLACE "^# expect: " "" expected "${first}")
file(REMOVE ${OUT})
execute_process(COMMAND ${TOOL} 99 ${OUT} ${BASE} ${CASE}
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "kvrespack accepted ${CASE}")
endif()
string(FIND "${err}" "${expected}" pos)
if(pos EQUAL -1)
  message(FATAL_ERROR "expected '${expected}' in:\n${err}")
endif()
if(EXISTS ${OUT} OR EXISTS ${OUT}.tmp)
  message(FATAL_ERROR "kvrespack left ${OUT} behind")
endif()
