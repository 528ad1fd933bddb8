# Install rules and packaging.

# The package's name and maintainer, which the documentation and the metainfo use too.
include(cmake/Packaging.cmake)

# dovrik_install_targets(<folder> <targets>...) and dovrik_install_files(<folder> <files>...)
# install as install() does and list each file for the guard below.
function(dovrik_install_targets folder)
    install(TARGETS ${ARGN} RUNTIME DESTINATION ${folder} LIBRARY DESTINATION ${folder})
    foreach(target IN LISTS ARGN)
        set_property(GLOBAL APPEND PROPERTY DOVRIK_INSTALLED_FILES "$<TARGET_FILE:${target}>")
    endforeach()
endfunction()
function(dovrik_install_files folder)
    install(FILES ${ARGN} DESTINATION ${folder})
    set_property(GLOBAL APPEND PROPERTY DOVRIK_INSTALLED_FILES ${ARGN})
endfunction()

# The guard runs first (CMP0082 keeps the rules of the subfolders in this order) and checks every
# file the rules below install; its list is written once they are all known.
set(installGuard ${CMAKE_BINARY_DIR}/InstallGuard.cmake)
install(CODE "include(\"${installGuard}\")")

# The programs go to the system's folders, the theme library to a folder of its own, where the loader
# looks for it relative to the executable's real path. The installed files keep no run path: Qt
# comes from the system's library folders, and a run path into the build tree would let an installed
# copy load a library from wherever the package was built.
dovrik_install_targets(${CMAKE_INSTALL_BINDIR} dovrik dovrik-render)
dovrik_install_targets(${CMAKE_INSTALL_LIBDIR}/dovrik dovrik_uxtheme)

add_subdirectory(tools/icons)
add_subdirectory(data)
add_subdirectory(docs)

get_property(installedFiles GLOBAL PROPERTY DOVRIK_INSTALLED_FILES)
file(GENERATE OUTPUT ${installGuard} CONTENT "\
set(dovrikInstalledFiles \"${installedFiles}\")
set(dovrikBuildDir \"${CMAKE_BINARY_DIR}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/InstallGuard.cmake\")
")
