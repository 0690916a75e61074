#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The rules a change must keep besides the tests: every C++ file as
# .clang-format lays it out (includes sorted within their blocks), and the
# program's and the simulator's sources through clang-tidy's checks of
# .clang-tidy, findings as errors, into build-tidy/. The compiler's own
# rules (-Wshadow everywhere, -Wconversion in the program and the simulator)
# are errors in every build of scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh rules
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "check-house-rules.sh: the files above are not as .clang-format lays them out;" \
    "clang-format -i FILE mends them" >&2
  exit 1
fi
cmake -S . -B build-tidy -DHALVERIN_CLANG_TIDY=ON -DHALVERIN_BUILD_TESTS=OFF \
  -DHALVERIN_WERROR=ON >/dev/null
cmake --build build-tidy -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
echo "check-house-rules.sh: formatting and clang-tidy clean"
