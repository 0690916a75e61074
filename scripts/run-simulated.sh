#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and the simulator (nothing else) and starts the program
# against the simulator, in the directory this was run from: the files the
# program writes land there, not in the checkout.
set -euo pipefail
checkout="$(cd "$(dirname "$0")/.." && pwd)"
(
  cd "$checkout"
  scripts/ensure-packages.sh run
  cmake -S . -B build -DHALVERIN_BUILD_TESTS=OFF >/dev/null
  cmake --build build -j"$(nproc)" --target halverin halverin-sim
)
exec "$checkout/build/halverin" --simulate "$@"
