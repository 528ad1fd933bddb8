# Install rules and packaging.

# The programs go to the system's folders, the theme library to a folder of its own, where the loader
# looks for it relative to the executable's real path. The installed files keep no run path: Qt
# comes from the system's library folders, and a run path into the build tree would let an installed
# copy load a library from wherever the package was built.
install(TARGETS dovrik dovrik-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS dovrik_uxtheme LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/dovrik)

add_subdirectory(tools/icons)
add_subdirectory(data)
add_subdirectory(docs/man)

include(cmake/Packaging.cmake)
