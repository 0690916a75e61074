#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the libFuzzer targets with clang, the sanitizers on,
# into build-fuzz/. Extra arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh fuzz
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DHALVERIN_FUZZ=ON \
  -DHALVERIN_BUILD_TESTS=OFF "$@" >/dev/null
cmake --build build-fuzz -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target fuzz_targets
