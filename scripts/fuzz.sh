#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one fuzz target for a while: scripts/fuzz.sh TARGET SECONDS [libFuzzer
# options]. Targets: the fuzz/*_fuzz.cpp names (reception, key_decoder,
# memory_file, logbook, entry, program, rig_protocol, conversions,
# line_ledger). New inputs go to build-fuzz/fuzz/corpus/TARGET (copy the
# useful ones to fuzz/corpus/TARGET), an input that breaks an invariant to
# build-fuzz/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
if [ ! -f "fuzz/${target}_fuzz.cpp" ]; then
  echo "fuzz.sh: no target \"$target\"" >&2
  exit 2
fi
scripts/build-fuzz.sh
# Whole paths: the logbook and program targets work in a scratch directory.
work=$root/build-fuzz/fuzz/corpus/$target
mkdir -p "$work" "$root/build-fuzz/fuzz/artifacts"
exec "$root/build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -dict="$root/fuzz/dict/$target.dict" \
  -artifact_prefix="$root/build-fuzz/fuzz/artifacts/$target-" "$@" "$work" \
  "$root/fuzz/corpus/$target"
