# What `cmake --install` adds to the shared libraries, and the archive that `cpack` makes of it all.

include(CMakePackageConfigHelpers)

install(DIRECTORY include/quarvel TYPE INCLUDE)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Quarvel)
install(EXPORT Quarvel NAMESPACE Quarvel:: FILE QuarvelConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(QuarvelConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QuarvelConfigVersion.cmake DESTINATION ${package_dir})

# The file finds the headers from its own place, so the tree works under any prefix.
file(RELATIVE_PATH lib_to_include ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/quarvel.pc.in quarvel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quarvel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

if(CMAKE_CROSSCOMPILING)
  # JsonCpp is linked in, so its notice travels along.
  install(FILES ${JSONCPP_SOURCE_DIR}/LICENSE TYPE DOC RENAME LICENSE.JsonCpp)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
include(CPack)
