#!/usr/bin/env bash
# Builds the program and starts it against the built-in radio simulator.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/halverin --simulate "$@"
