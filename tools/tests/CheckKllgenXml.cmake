# Runs kllgen.py's XML-bound type mode on a bad type file (CASE) and checks
# that it fails with the message that the file's first line announces after
# "# expect: ", and that it leaves no output behind in OUT.
file(STRINGS ${CASE} first LIMIT_COUNT 1)
string(REGEX REPLACE "^# expect: " "" expected "${first}")
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND /usr/bin/python3 ${TOOL} xml ${OUT} ${CASE}
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "kllgen.py accepted ${CASE}")
endif()
string(FIND "${err}" "${expected}" pos)
if(pos EQUAL -1)
  message(FATAL_ERROR "expected '${expected}' in:\n${err}")
endif()
file(GLOB left ${OUT}/*)
if(left)
  message(FATAL_ERROR "kllgen.py left ${left} behind")
endif()
