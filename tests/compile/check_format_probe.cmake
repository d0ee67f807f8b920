# cmake -DCOMPILER=... -DBASE_FLAGS="a b" -DFLAGS=a|b -DINCLUDES=a|b -DSOURCE=format_probe.cpp -P check_format_probe.cmake
# Compiles SOURCE with each PROBE: the literal formats (0) must compile cleanly, and each
# non-literal one must be refused for its format, not for anything else.
separate_arguments(base_flags UNIX_COMMAND "${BASE_FLAGS}")
string(REPLACE "|" ";" flags "${FLAGS}")
list(PREPEND flags ${base_flags})
list(FILTER flags EXCLUDE REGEX "^$")
string(REPLACE "|" ";" includes "${INCLUDES}")
set(include_flags)
foreach(dir ${includes})
  list(APPEND include_flags "-I${dir}")
endforeach()

foreach(probe 0 1 2 3 4)
  execute_process(COMMAND ${COMPILER} ${flags} ${include_flags} -DPROBE=${probe} -fsyntax-only ${SOURCE}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(probe EQUAL 0)
    if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
      message(FATAL_ERROR "literal formats do not compile cleanly (${rc}):\n${err}")
    endif()
  elseif(rc EQUAL 0)
    message(FATAL_ERROR "probe ${probe}: a non-literal format compiled:\n${err}")
  elseif(NOT err MATCHES "format-(nonliteral|security)")
    message(FATAL_ERROR "probe ${probe} was refused for another reason:\n${err}")
  endif()
endforeach()
message(STATUS "format checks hold")
