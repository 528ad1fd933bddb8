# Run as a test: fails when a .ts file has unfinished, obsolete or vanished entries, or when
# scripts/update-translations.sh would change it (a text was added, changed or removed without
# translating it).
# -DLUPDATE=<lupdate> -DSOURCE_DIR=<repository> -DWORK_DIR=<scratch folder>
file(GLOB ts_files "${SOURCE_DIR}/translations/*.ts")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
foreach(ts_file IN LISTS ts_files)
    file(READ "${ts_file}" content)
    foreach(kind unfinished obsolete vanished)
        string(FIND "${content}" "type=\"${kind}\"" at)
        if(NOT at EQUAL -1)
            message(FATAL_ERROR "${ts_file} has ${kind} entries")
        endif()
    endforeach()
    file(COPY "${ts_file}" DESTINATION "${WORK_DIR}")
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "LUPDATE=${LUPDATE}"
                        sh "${SOURCE_DIR}/scripts/update-translations.sh" "${WORK_DIR}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "scripts/update-translations.sh failed")
endif()
foreach(ts_file IN LISTS ts_files)
    get_filename_component(name "${ts_file}" NAME)
    file(READ "${ts_file}" content)
    file(READ "${WORK_DIR}/${name}" updated)
    if(NOT updated STREQUAL content)
        message(FATAL_ERROR "${ts_file} is not in step with the sources: run scripts/update-translations.sh "
                            "and translate the unfinished entries")
    endif()
endforeach()
