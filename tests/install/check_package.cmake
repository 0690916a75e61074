# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb and checks its dependencies and files.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G DEB -B ${OUT} WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB debs ${OUT}/*.deb)
if(failed OR NOT debs)
  message(FATAL_ERROR "cpack failed (${failed}):\n${log}")
endif()
list(GET debs 0 deb)
execute_process(COMMAND ${DPKG_DEB} -f ${deb} Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "libncursesw6")
  message(FATAL_ERROR "the package does not need libncursesw6: ${depends}")
endif()
execute_process(COMMAND ${DPKG_DEB} -c ${deb} OUTPUT_VARIABLE contents)
foreach(file usr/bin/halverin usr/bin/halverin-sim usr/share/man/man1/halverin.1.gz
             usr/share/man/man1/halverin-sim.1.gz usr/share/doc/halverin/README.md
             usr/share/doc/halverin/copyright usr/share/doc/halverin/changelog.gz)
  if(NOT contents MATCHES "\\./${file}\n")
    message(FATAL_ERROR "not in the package: ${file}\n${contents}")
  endif()
endforeach()
# Debian's own checks: no error and no warning (notes are fine).
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --no-cfg --fail-on error,warning ${deb}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(failed)
    message(FATAL_ERROR "lintian found faults in the package (${failed}):\n${said}")
  endif()
endif()
file(REMOVE_RECURSE ${OUT})
