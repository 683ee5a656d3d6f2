# How the project's sources are compiled, shared with the test that builds a
# small program outside the source tree (tests/unitpath). VT_SOURCE_TREE is
# the project's source root.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # A common base dir lets clones in other folders share the cache.
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${VT_SOURCE_TREE} CCACHE_NOHASHDIR=1 ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# Assertion messages name their unit by its path in the source tree
# (src/utils/VT_BinPacking), wherever the build folder lies. __FILE__ starts
# with the source root, either as given (absolute) or, once ccache's base dir
# has rewritten it, relative to the folder the compiler runs in: the top of
# the build for Ninja, the target's folder for Makefiles. Both are cut off.
if(CMAKE_GENERATOR MATCHES "Ninja")
  set(compile_folder ${CMAKE_BINARY_DIR})
else()
  set(compile_folder "$<TARGET_PROPERTY:BINARY_DIR>")
endif()
add_compile_options("-fmacro-prefix-map=${VT_SOURCE_TREE}/="
                    "-fmacro-prefix-map=$<PATH:RELATIVE_PATH,${VT_SOURCE_TREE},${compile_folder}>/=")
