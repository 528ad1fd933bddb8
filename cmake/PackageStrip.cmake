# A CPack pre-build script: takes from the staged programs and library the compiler's notes
# (".comment"), which CPack's strip leaves and a package has no use for, as Debian's own packages do.
include(${CMAKE_CURRENT_LIST_DIR}/StagedElfFiles.cmake)
dovrik_staged_elf_files(elfFiles)
foreach(file IN LISTS elfFiles)
    execute_process(COMMAND "${CPACK_DOVRIK_OBJCOPY}" --remove-section=.comment "${file}"
        ERROR_VARIABLE diagnostics
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "objcopy could not take .comment from ${file} (${status}):\n${diagnostics}")
    endif()
endforeach()
