#!/usr/bin/env bash
# Builds everything and runs every test: unit, scenario and end-to-end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
