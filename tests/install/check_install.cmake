# SPDX-License-Identifier: GPL-3.0-or-later
# Installs BUILD_DIR into a fresh PREFIX and checks what landed there.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()

foreach(file bin/halverin bin/halverin-sim share/man/man1/halverin.1.gz
             share/man/man1/halverin-sim.1.gz share/doc/halverin/README.md
             share/doc/halverin/copyright share/doc/halverin/changelog.gz
             share/doc/halverin/docs/main-display.png share/doc/halverin/docs/database-grid.png)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The installed program runs, and finds the simulator beside it.
execute_process(COMMAND ${PREFIX}/bin/halverin --version OUTPUT_VARIABLE version RESULT_VARIABLE failed)
if(failed OR NOT version MATCHES "^halverin [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "installed halverin --version said \"${version}\" (${failed})")
endif()
execute_process(COMMAND ${PREFIX}/bin/halverin-sim --help RESULT_VARIABLE failed
                OUTPUT_VARIABLE usage ERROR_QUIET)
if(failed OR NOT usage MATCHES "^usage: halverin-sim ")
  message(FATAL_ERROR "installed halverin-sim --help said \"${usage}\" (${failed})")
endif()
execute_process(COMMAND ${PREFIX}/bin/halverin-sim --version OUTPUT_VARIABLE version
                RESULT_VARIABLE failed)
if(failed OR NOT version MATCHES "^halverin-sim [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "installed halverin-sim --version said \"${version}\" (${failed})")
endif()
file(REMOVE_RECURSE ${PREFIX})
