#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs every test: unit, scenario and end-to-end; then
# each fuzz target for a few seconds on its corpus (ctest label fuzz), when
# clang with libFuzzer is installed or can be.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
ctest --test-dir build --output-on-failure -j"${CTEST_PARALLEL_LEVEL:-$(nproc)}"
if ! scripts/ensure-packages.sh fuzz; then
  echo "test.sh: clang with libFuzzer is not installed; the fuzz targets were not run" >&2
  exit 0
fi
scripts/build-fuzz.sh
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j4
