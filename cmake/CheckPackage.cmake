# Builds the Debian package with cpack and runs Debian's checker on it: any error (E:) or
# warning (W:) fails. Skipped, saying why, where lintian is not installed.
# cmake -DBUILD_DIR=... -DOUT=... -P CheckPackage.cmake
find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message(STATUS "lintian is not installed: the package is not checked")
  return()
endif()
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${BUILD_DIR}/CPackConfig.cmake -G DEB -B ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB packages ${OUT}/*.deb)
list(LENGTH packages n)
if(NOT rc EQUAL 0 OR NOT n EQUAL 1)
  message(FATAL_ERROR "cpack made ${n} packages (${rc}):\n${output}")
endif()
execute_process(COMMAND ${LINTIAN} ${packages} RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE report)
message(STATUS "lintian ${packages}:\n${report}")
if(report MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian found errors or warnings")
endif()
# Anything but tags (lintian itself failing) is no pass either.
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian ended with ${rc}")
endif()
