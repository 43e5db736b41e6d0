# Fails unless every name that LIBRARY exports is an undecorated one beginning with PREFIX. Where the file
# LIST exists, the names must be exactly its lines.
cmake_minimum_required(VERSION 3.25)

if(LIBRARY MATCHES "\\.dll$")
  execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "Name Pointer\\] Table\n(\t[^\n]+\n)*" table "${dump}")
  string(REGEX REPLACE "Name Pointer\\] Table\n|\t\\[ *[0-9]+\\] " "" table "${table}")
  # A library that is called by ordinal has addresses without names.
  string(REGEX MATCH "Export RVA" exports_something "${dump}")
else()
  execute_process(COMMAND ${NM} --dynamic --defined-only --format=just-symbols ${LIBRARY}
                  OUTPUT_VARIABLE table COMMAND_ERROR_IS_FATAL ANY)
  set(exports_something "${table}")
endif()
if(NOT exports_something)
  message(FATAL_ERROR "${LIBRARY} exports nothing")
endif()
string(REGEX MATCHALL "[^\n]+" exported "${table}")

set(foreign ${exported})
list(FILTER foreign EXCLUDE REGEX "^${PREFIX}[A-Za-z0-9_]+$")
if(EXISTS ${LIST})
  file(STRINGS ${LIST} listed)
  set(foreign ${exported})
  list(REMOVE_ITEM foreign ${listed})
  set(missing ${listed})
  list(REMOVE_ITEM missing ${exported})
endif()
if(foreign OR missing)
  message(FATAL_ERROR "${LIBRARY}\nmust not export: ${foreign}\nmust export: ${missing}")
endif()
