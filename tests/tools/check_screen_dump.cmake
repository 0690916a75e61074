# SPDX-License-Identifier: GPL-3.0-or-later
# screen_dump on the real program and simulator: the cells of the live
# display come out, characters with their colours.
file(REMOVE ${OUT})
execute_process(COMMAND ${DUMP} --wait " Which Comport" --keys 1 --wait "VFO A  -" --dump ${OUT}
                        -- ${PROGRAM} --simulate
                RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed OR NOT EXISTS ${OUT})
  message(FATAL_ERROR "screen_dump failed (${failed}):\n${log}")
endif()
file(READ ${OUT} cells)
# (a CMake list cannot hold the rows: it does not split inside brackets)
string(REPLACE "\n [" "" without_rows "${cells}")
string(LENGTH "${cells}" all)
string(LENGTH "${without_rows}" rest)
math(EXPR row_count "(${all} - ${rest}) / 3")
if(NOT row_count EQUAL 25)
  message(FATAL_ERROR "${row_count} rows instead of 25")
endif()
# "VFO" on row 4 in white on black: the terminal's colour 15 on 0.
set(white "15, 0, 0, 0, 0\\]")
if(NOT cells MATCHES "\\[\"V\", ${white}, \\[\"F\", ${white}, \\[\"O\", ${white}")
  message(FATAL_ERROR "no VFO in white on black:\n${cells}")
endif()
file(REMOVE ${OUT})
