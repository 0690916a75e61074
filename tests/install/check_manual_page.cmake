# SPDX-License-Identifier: GPL-3.0-or-later
# The page formats with every groff warning on, and says nothing.
execute_process(COMMAND ${GROFF} -ww -man -z ${PAGE}
                RESULT_VARIABLE failed ERROR_VARIABLE warnings OUTPUT_VARIABLE output)
if(failed OR NOT "${warnings}${output}" STREQUAL "")
  message(FATAL_ERROR "groff -ww -man -z ${PAGE} (${failed}):\n${warnings}${output}")
endif()
