#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws docs/main-display.png and docs/database-grid.png from the real
# program running on the simulator: the screens are read through a terminal
# emulator (libvterm) and drawn in the PC's colours. Run it again whenever
# the screens change.
set -euo pipefail
checkout="$(cd "$(dirname "$0")/.." && pwd)"
cd "$checkout"
scripts/ensure-packages.sh test screenshot
cmake -S . -B build -DHALVERIN_BUILD_TESTS=ON >/dev/null
cmake --build build -j"$(nproc)" --target halverin halverin-sim screen_dump >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A memory file with a few channels in use, for the grid.
declare -A channels=(
  [0]="00014195000,2,0,0,01, ,Net 20 m" [1]="00007050000,1,0,0,01, ,40 m"
  [2]="00003573000,3,0,0,01, ,80 m CW" [3]="00014025000,3,0,0,01, ,DX window"
  [5]="00010120000,3,0,0,01, ,30 m" [8]="00018100000,6,0,0,01, ,RTTY"
  [10]="00021200000,2,0,0,01, ,15 m" [20]="00028400000,2,0,0,01, ,10 m"
  [21]="00029600000,4,0,0,01, ,FM simplex" [40]="00005000000,5,0,0,01, ,WWV"
  [41]="00010000000,5,0,0,01, ,WWV" [60]="00001840000,3,0,0,01, ,160 m"
  [80]="00024950000,2,0,0,01, ,12 m"
)
for slot in $(seq 0 99); do
  if [ -n "${channels[$slot]:-}" ]; then
    printf '0, ,%02d,%s\r\n' "$slot" "${channels[$slot]}"
  else
    printf ', ,,,,,,, ,\r\n'
  fi
done >"$work/sample.str"

(
  cd "$work"
  "$checkout/build/tools/screen_dump" \
    --wait " Which Comport" --keys 1 --wait "VFO A  -" --pause 1500 --dump main.json \
    --keys u --wait "(3) Modify Memory File" --keys 3 --wait "FILENAME" --keys 'sample\r' \
    --wait "ACCEPT FILENAME" --keys y --wait "PRESS ANY KEY" --keys x \
    --wait "MODIFY MEMORY CHANNEL" --pause 300 --dump grid.json \
    -- "$checkout/build/halverin" --simulate
)
mkdir -p docs
/usr/bin/python3 scripts/draw_screen.py "$work/main.json" docs/main-display.png
/usr/bin/python3 scripts/draw_screen.py "$work/grid.json" docs/database-grid.png
echo "docs/main-display.png docs/database-grid.png"
