# cmake -DLRELEASE=<lrelease> -DTS=<file.ts> -DQM=<file.qm> -P lrelease-complete.cmake
# Makes the .qm of a translation, and fails (leaving no .qm) when lrelease
# reports an entry unfinished or a source text untranslated: every text of
# a translation is translated before it is built.
execute_process(COMMAND ${LRELEASE} ${TS} -qm ${QM}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
set(report "${out}${err}")
string(REGEX MATCH "([0-9]+) unfinished" unfinished "${report}")
set(count "${CMAKE_MATCH_1}")
if(NOT result EQUAL 0 OR "${count}" STREQUAL "" OR NOT count EQUAL 0 OR report MATCHES "untranslated")
  file(REMOVE ${QM})
  message(FATAL_ERROR "lrelease ${TS}: every entry must be finished\n${report}")
endif()
