# Run as a test: fails when a .ts file has unfinished, obsolete or vanished entries, or when lupdate
# over the sources would change it (a text was added, changed or removed without updating it).
# -DLUPDATE=<lupdate> -DSOURCE_DIR=<repository> -DTS_FILE=<file.ts> -DWORK_DIR=<scratch folder>
file(READ "${TS_FILE}" content)
foreach(kind unfinished obsolete vanished)
    string(FIND "${content}" "type=\"${kind}\"" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${TS_FILE} has ${kind} entries")
    endif()
endforeach()
file(MAKE_DIRECTORY "${WORK_DIR}")
get_filename_component(name "${TS_FILE}" NAME)
configure_file("${TS_FILE}" "${WORK_DIR}/${name}" COPYONLY)
execute_process(
    COMMAND "${LUPDATE}" -no-obsolete -locations none -source-language ja ui app messages tools
            -ts "${WORK_DIR}/${name}"
    WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed")
endif()
file(READ "${WORK_DIR}/${name}" updated)
if(NOT updated STREQUAL content)
    message(FATAL_ERROR "${TS_FILE} is not in step with the sources: run "
                        "lupdate -no-obsolete -locations none -source-language ja ui app messages tools -ts ${TS_FILE}")
endif()
