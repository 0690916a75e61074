#!/usr/bin/env bash
# Runs one fuzz target for a while: scripts/fuzz.sh TARGET SECONDS [libFuzzer
# options]. Targets: the fuzz/*_fuzz.cpp names (reception, key_decoder,
# memory_file, logbook, entry, program). New inputs go to
# build-fuzz/fuzz/corpus/TARGET (copy the useful ones to fuzz/corpus/TARGET),
# an input that breaks an invariant to build-fuzz/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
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
work=build-fuzz/fuzz/corpus/$target
mkdir -p "$work" build-fuzz/fuzz/artifacts
exec "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -dict="fuzz/dict/$target.dict" \
  -artifact_prefix="build-fuzz/fuzz/artifacts/$target-" "$@" "$work" "fuzz/corpus/$target"
