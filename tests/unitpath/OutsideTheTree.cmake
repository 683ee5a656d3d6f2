# cmake -DROOT=<source root> -DGENERATOR=<generator> -DCXX=<compiler> -P OutsideTheTree.cmake
# Builds tests/unitpath in a temporary folder outside the source tree, as a
# packager would, and checks that the unit path starts at the source root.
string(RANDOM LENGTH 8 suffix)
set(temp "$ENV{TMPDIR}")
if(NOT temp)
  set(temp /tmp)
endif()
set(build "${temp}/vt-unitpath-${suffix}")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${ROOT}/tests/unitpath -B ${build} -G ${GENERATOR}
                        -DVT_ROOT=${ROOT} -DCMAKE_CXX_COMPILER=${CXX}
                RESULT_VARIABLE configured OUTPUT_QUIET)
if(configured EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} RESULT_VARIABLE built OUTPUT_QUIET)
endif()
if(configured EQUAL 0 AND built EQUAL 0)
  execute_process(COMMAND ${build}/unitpath OUTPUT_VARIABLE unit OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
file(REMOVE_RECURSE ${build})
if(NOT configured EQUAL 0 OR NOT built EQUAL 0)
  message(FATAL_ERROR "the program outside the source tree could not be built")
endif()
if(NOT unit STREQUAL "tests/unitpath/UnitPathMain")
  message(FATAL_ERROR "unit path '${unit}', expected 'tests/unitpath/UnitPathMain'")
endif()
