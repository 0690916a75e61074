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
# The uninstall target takes away everything the install put there: no file
# is left, nor a directory of the program's own.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target uninstall
                RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed)
  message(FATAL_ERROR "the uninstall target failed (${failed}):\n${log}")
endif()
file(GLOB_RECURSE left RELATIVE ${PREFIX} ${PREFIX}/*)
if(left)
  message(FATAL_ERROR "left after uninstall: ${left}")
endif()
file(GLOB_RECURSE left_dirs LIST_DIRECTORIES true RELATIVE ${PREFIX} ${PREFIX}/*)
list(FILTER left_dirs INCLUDE REGEX "halverin")
if(left_dirs)
  message(FATAL_ERROR "the program's directories left after uninstall: ${left_dirs}")
endif()
file(REMOVE_RECURSE ${PREFIX})
