# The first install rule, and so the first step of a package: stops before anything is copied when a
# file to install has not been built (a build of single targets, such as the programs alone), rather
# than leaving half an installed tree. The build writes dovrikInstalledFiles and dovrikBuildDir and
# includes this script.
set(dovrikMissingFiles)
foreach(dovrikFile IN LISTS dovrikInstalledFiles)
    if(NOT EXISTS "${dovrikFile}")
        list(APPEND dovrikMissingFiles "${dovrikFile}")
    endif()
endforeach()
if(dovrikMissingFiles)
    list(JOIN dovrikMissingFiles "\n  " dovrikMissingLines)
    message(FATAL_ERROR "Not built yet:\n  ${dovrikMissingLines}\n"
        "Nothing has been installed. Build everything first:\n  cmake --build ${dovrikBuildDir}")
endif()
