# cmake -DPROGRAM=path -P NoGuiLibraries.cmake
# The program, and every library it loads, needs no Qt, OpenGL, X or JPEG
# library: ldd lists what the dynamic loader would load, also indirectly.
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries ERROR_VARIABLE error RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed: ${error}")
endif()
string(REGEX MATCHALL "[^\n]*lib(Qt[0-9]|GL|EGL|OpenGL|X11|xcb|jpeg|turbojpeg)[^\n]*" unwanted "${libraries}")
if(unwanted)
  string(REPLACE ";" "\n" unwanted "${unwanted}")
  message(FATAL_ERROR "${PROGRAM} loads libraries of the desktop:\n${unwanted}")
endif()
