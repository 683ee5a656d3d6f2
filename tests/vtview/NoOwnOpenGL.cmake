# cmake -DLIBRARY=path -DNM=path -P NoOwnOpenGL.cmake
# The viewer draws through the renderer's entry points, which the renderer
# loads by name: no object of the viewer calls an OpenGL function itself.
execute_process(COMMAND ${NM} -u ${LIBRARY} OUTPUT_VARIABLE symbols ERROR_VARIABLE error RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm -u ${LIBRARY} failed: ${error}")
endif()
string(REGEX MATCHALL "U (gl|glu|glX|egl)[A-Z][A-Za-z0-9]*" calls "${symbols}")
if(calls)
  list(REMOVE_DUPLICATES calls)
  string(REPLACE ";" "\n" calls "${calls}")
  message(FATAL_ERROR "${LIBRARY} calls OpenGL itself:\n${calls}")
endif()
