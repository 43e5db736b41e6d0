# cmake -DIN=<linker's list> -DOUT=<file> -DLIBRARY=<DLL> -P def_file.cmake: the module-definition file of the
# DLL, with the names that the linker says it exports and no numbers.
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${IN} lines REGEX "^[ \t]+[A-Za-z_]")
set(text "LIBRARY ${LIBRARY}\nEXPORTS\n")
foreach(line ${lines})
  string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_]*" name "${line}")
  string(APPEND text "  ${name}\n")
endforeach()
file(WRITE ${OUT} "${text}")
