# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb and checks its dependencies and files.
file(REMOVE_RECURSE ${OUT})
# cpack must leave the list of what `cmake --install` put where alone:
# `uninstall` reads it.
set(manifest ${BUILD_DIR}/install_manifest.txt)
set(kept_manifest ${OUT}-manifest)
if(EXISTS ${manifest})
  file(COPY_FILE ${manifest} ${kept_manifest})
else()
  file(WRITE ${manifest} "/nowhere/installed-by-cmake-install\n")
endif()
file(READ ${manifest} manifest_before)
execute_process(COMMAND ${CPACK} -G DEB -B ${OUT} WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB debs ${OUT}/*.deb)
if(failed OR NOT debs)
  message(FATAL_ERROR "cpack failed (${failed}):\n${log}")
endif()
file(READ ${manifest} manifest_after)
if(EXISTS ${kept_manifest})
  file(RENAME ${kept_manifest} ${manifest})
else()
  file(REMOVE ${manifest})
endif()
if(NOT manifest_after STREQUAL manifest_before)
  message(FATAL_ERROR "cpack overwrote install_manifest.txt with:\n${manifest_after}")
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
# Debian's own checks: no error and no warning (notes are fine), and among
# the pedantic notes none of a missing hardening flag.
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --no-cfg --fail-on error,warning --pedantic --display-info
                          ${deb}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(failed)
    message(FATAL_ERROR "lintian found faults in the package (${failed}):\n${said}")
  endif()
  if(said MATCHES "hardening-no-[a-z-]+")
    message(FATAL_ERROR "lintian: ${CMAKE_MATCH_0}\n${said}")
  endif()
endif()
file(REMOVE_RECURSE ${OUT})
