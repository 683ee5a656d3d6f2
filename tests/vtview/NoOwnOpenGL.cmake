# cmake -DPROGRAM=path -DREADELF=path -P NoOwnOpenGL.cmake
# The viewer draws through the renderer's entry points, which it loads by
# name: the program itself names no OpenGL library (Qt may load one).
execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic ERROR_VARIABLE error RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf -d ${PROGRAM} failed: ${error}")
endif()
string(REGEX MATCHALL "NEEDED[^\n]*lib(GL|OpenGL|GLU)[.][^\n]*" own "${dynamic}")
if(own)
  string(REPLACE ";" "\n" own "${own}")
  message(FATAL_ERROR "${PROGRAM} links OpenGL itself:\n${own}")
endif()
