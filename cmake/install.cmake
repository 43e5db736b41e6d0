# What `cmake --install` adds to the shared libraries, and the archive that `cpack` makes of it all.

include(CMakePackageConfigHelpers)

install(DIRECTORY include/quarvel TYPE INCLUDE)
# The reference pages, where the headers say they are.
install(DIRECTORY docs/ TYPE DOC)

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

if(WIN32)
  # For Microsoft's lib tool, which makes an import library of its own format from it.
  install(FILES ${QUARVEL_DEF_FILE} TYPE LIB)
  # The readme names the tools that the packaging tries the zip with.
  foreach(tool clang wine)
    find_program(QUARVEL_${tool}_PROGRAM ${tool})
    if(QUARVEL_${tool}_PROGRAM)
      execute_process(COMMAND ${QUARVEL_${tool}_PROGRAM} --version OUTPUT_VARIABLE ${tool}_version ERROR_QUIET)
      string(REGEX MATCH "^[^\n]+" ${tool}_version "${${tool}_version}")
    endif()
  endforeach()
  string(REGEX REPLACE "^wine-([^ ]+).*" "Wine \\1" QUARVEL_WINE_VERSION "${wine_version}")
  string(REGEX REPLACE ".*(clang version [0-9.]+).*" "\\1" QUARVEL_CLANG_VERSION "${clang_version}")
  string(REGEX MATCH "^[0-9]+" QUARVEL_GCC_VERSION ${CMAKE_C_COMPILER_VERSION})
  configure_file(cmake/windows-readme.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
include(CPack)
