#!/usr/bin/env bash
# Runs every fuzzer for a bounded time on a copy of its kept corpus; a crash,
# hang or sanitizer report fails the run and leaves the input beside the log.
set -uo pipefail
build=$(cd "$1" && pwd)
seconds=${FUZZ_SECONDS:-60}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
status=0
pids=()
names=()
for fuzzer in "$build"/*_fuzzer; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer" _fuzzer)
  work="$build/fuzz-$name"
  rm -rf "$work" && mkdir -p "$work/corpus"
  cp -r "$source_dir/fuzz/corpus/$name/." "$work/corpus/" 2>/dev/null || true
  (cd "$work" && "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=4096 corpus >log 2>&1) &
  pids+=($!)
  names+=("$name")
done
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: $(grep -E '^Done [0-9]+ runs' "$build/fuzz-${names[$i]}/log" | tail -n 1), no fault"
  else
    echo "fuzz ${names[$i]}: FAILED (see $build/fuzz-${names[$i]}/log)"
    tail -30 "$build/fuzz-${names[$i]}/log"
    status=1
  fi
done
exit $status
