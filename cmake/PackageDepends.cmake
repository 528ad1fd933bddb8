# A CPack pre-build script: adds the shared libraries that the staged programs and library need, as
# dpkg-shlibdeps finds them, to the package's dependencies (see Packaging.cmake for why CPack's own
# option does not do this).
find_program(DOVRIK_DPKG_SHLIBDEPS dpkg-shlibdeps REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/StagedElfFiles.cmake)
dovrik_staged_elf_files(elfFiles)

# dpkg-shlibdeps wants a debian/control in its working folder, where an empty one does; it works
# beside the staged tree so as to add nothing to the package. Its notes (that the files are not in
# a debian/ package folder) are shown only when it fails.
set(workFolder "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(WRITE "${workFolder}/debian/control" "")
execute_process(COMMAND ${DOVRIK_DPKG_SHLIBDEPS} -O ${elfFiles}
    WORKING_DIRECTORY "${workFolder}"
    OUTPUT_VARIABLE substitution
    ERROR_VARIABLE diagnostics
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-shlibdeps failed (${status}):\n${diagnostics}")
endif()
if(NOT substitution MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps found no dependencies in: ${elfFiles}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${CMAKE_MATCH_1}")
