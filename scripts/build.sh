#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds everything, tests included, into build/ (warnings
# are errors here).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh test
cmake -S . -B build -DHALVERIN_WERROR=ON -DHALVERIN_BUILD_TESTS=ON >/dev/null
cmake --build build -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
