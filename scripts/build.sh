#!/usr/bin/env bash
# Configures and builds everything into build/ (warnings are errors here).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh
cmake -S . -B build -DHALVERIN_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
