#!/usr/bin/env bash
# Runs every fuzzer for a bounded time on a copy of its kept corpus, at most
# JOBS of them at once (every core when unset); a crash, hang or sanitizer
# report fails the run and leaves the input beside the log.
set -uo pipefail
build=$(cd "$1" && pwd)
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-$(nproc)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "JOBS must be a whole number above 0, not $jobs" >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
status=0
names=()
for fuzzer in "$build"/*_fuzzer; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer" _fuzzer)
  work="$build/fuzz-$name"
  rm -rf "$work" && mkdir -p "$work/corpus"
  cp -r "$source_dir/fuzz/corpus/$name/." "$work/corpus/" 2>/dev/null || true
  # A place for the next one once JOBS are running; each keeps its own exit
  # status in its folder, since a wait for any one does not say which.
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  (cd "$work" && "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=4096 corpus >log 2>&1; echo $? >status) &
  names+=("$name")
done
wait
for name in "${names[@]}"; do
  if [ "$(cat "$build/fuzz-$name/status" 2>/dev/null)" = 0 ]; then
    echo "fuzz $name: $(grep -E '^Done [0-9]+ runs' "$build/fuzz-$name/log" | tail -n 1), no fault"
  else
    echo "fuzz $name: FAILED (see $build/fuzz-$name/log)"
    tail -30 "$build/fuzz-$name/log"
    status=1
  fi
done
exit $status
