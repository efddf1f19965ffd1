#!/usr/bin/env bash
# Runs every fuzz target in turn for a bounded time:
#   fuzz/run.sh BUILD_DIR SECONDS_PER_TARGET
# The seeds in fuzz/corpus/ and the findings in fuzz/regressions/ are read
# only; what the fuzzer learns goes to BUILD_DIR/corpus/<target>, so a later
# run goes on from there. A finding (crash, hang over 10 s, leak, sanitizer
# report, broken check) is written to BUILD_DIR/findings/ and makes the
# script fail once every target has had its turn.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?build directory}
seconds=${2:?seconds per target}

failed=()
mkdir -p "$build/findings"
for target in ppi_reader_fuzz go_reader_fuzz reference_reader_fuzz whole_run_fuzz input_decoder_fuzz \
  gaf_reader_fuzz catalogue_reader_fuzz alias_reader_fuzz \
  biogrid_reader_fuzz mitab_reader_fuzz string_reader_fuzz shape_reader_fuzz; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  dirs=("$corpus" "fuzz/corpus/$target")
  [ -d "fuzz/regressions/$target" ] && dirs+=("fuzz/regressions/$target")
  log=$build/$target.log
  "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict=fuzz/inputs.dict -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-" "${dirs[@]}" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  entries=$(find "$corpus" -type f | wc -l)
  printf '%-24s %4ss  %10s runs  %8s exec/s  corpus %s\n' "$target" "$seconds" "${runs:-?}" "${rate:-?}" "$entries"
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    echo "  finding: exit status $status; the report is in $log:" >&2
    grep -E 'ERROR|SUMMARY|fuzz check failed|Test unit written' "$log" | head -n 8 | sed 's/^/    /' >&2
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found problems in: ${failed[*]}" >&2
  exit 1
fi
