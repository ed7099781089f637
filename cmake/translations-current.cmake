# cmake -DLUPDATE=... -DLRELEASE=... -DSOURCE_DIR=... -DWORK_DIR=... -P translations-current.cmake
# Brings a copy of each translation up to date with the texts the sources
# mark (as the karvel_lupdate target does to the translations themselves)
# and fails when lrelease then finds an entry unfinished: a text marked in
# the sources that the translation lacks.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(GLOB translations ${SOURCE_DIR}/translations/karvel_*.ts)
foreach(ts ${translations})
  get_filename_component(name ${ts} NAME_WE)
  file(COPY ${ts} DESTINATION ${WORK_DIR})
  set(options -locations none -no-obsolete -extensions cpp,h)
  if(name STREQUAL karvel_en)
    list(APPEND options -pluralonly)
  endif()
  execute_process(COMMAND ${LUPDATE} ${options} ${SOURCE_DIR}/src -ts ${WORK_DIR}/${name}.ts
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed:\n${out}${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DLRELEASE=${LRELEASE} -DTS=${WORK_DIR}/${name}.ts
                          -DQM=${WORK_DIR}/${name}.qm -P ${CMAKE_CURRENT_LIST_DIR}/lrelease-complete.cmake
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "translations/${name}.ts lacks texts the sources mark: run the karvel_lupdate target "
                        "and translate them")
  endif()
endforeach()
