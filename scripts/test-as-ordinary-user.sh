#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs scripts/test.sh as an ordinary user in two fresh clones of this
# checkout's commit at once, so a test that needs root, writes to a fixed
# name or collides with another run shows. Run as root it becomes nobody
# (with no groups, as setpriv makes it); run as anyone else it stays that
# user. The first clone builds with g++, the second with clang++, both as a
# Release build (warnings are errors in both). The packages must be there
# already: scripts/test.sh as root installs them.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
runs="${HALVERIN_USER_RUNS:-2}"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/halverin-user-test-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
for n in $(seq 1 "$runs"); do
  git clone -q --no-local "$repo" "$scratch/clone-$n"
  mkdir -p "$scratch/home-$n"
done

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$scratch"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

compilers=(g++ clang++)
compiler_of() { echo "${compilers[$(( ($1 - 1) % 2 ))]}"; }
# Each run builds with its share of the cores.
jobs=$(( $(nproc) / runs ))
[ "$jobs" -ge 1 ] || jobs=1
pids=()
for n in $(seq 1 "$runs"); do
  (cd "$scratch/clone-$n" &&
     "${as_user[@]}" env HOME="$scratch/home-$n" TMPDIR="$scratch/home-$n" \
       CXX="$(compiler_of "$n")" CMAKE_BUILD_TYPE=Release \
       CMAKE_BUILD_PARALLEL_LEVEL="$jobs" CTEST_PARALLEL_LEVEL="$jobs" bash scripts/test.sh) \
    >"$scratch/run-$n.log" 2>&1 &
  pids+=($!)
done

failed=0
for n in $(seq 1 "$runs"); do
  if wait "${pids[$((n - 1))]}"; then
    echo "== ordinary user, clone $n ($(compiler_of "$n"), Release): passed"
    grep -E "^[0-9]+% tests passed" "$scratch/run-$n.log"
  else
    echo "== ordinary user, clone $n ($(compiler_of "$n"), Release): FAILED; its log:"
    cat "$scratch/run-$n.log"
    failed=1
  fi
done
exit "$failed"
