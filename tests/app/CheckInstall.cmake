# Installs the build into PREFIX and checks that the calculator's and the
# sprite viewer's files are there.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f
    bin/stockwise
    share/applications/io.github.stockwise.StockWise.desktop
    share/metainfo/io.github.stockwise.StockWise.metainfo.xml
    share/icons/hicolor/256x256/apps/io.github.stockwise.StockWise.png
    bin/vtview
    share/applications/io.github.stockwise.VtView.desktop
    share/metainfo/io.github.stockwise.VtView.metainfo.xml
    share/icons/hicolor/256x256/apps/io.github.stockwise.VtView.png
    share/man/man1/vtview.1.gz)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
