#!/usr/bin/env bash
# Runs the test stages of `make test` (each a make target) in lanes, and ends with one line per stage:
# its time and result. Lanes are given as arguments, stages separated by commas:
#   scripts/test-stages.sh lint,test-native test-web,test-e2e
# With PARALLEL=1 the lanes run side by side, otherwise one after the other; a lane's stages always run in
# order, and a failed stage does not stop the ones after it. Each stage's output is shown in one piece
# when it ends (build/stages/<stage>.log keeps it). Exit status: 0 when every stage passed.
set -uo pipefail
cd "$(dirname "$0")/.."
dir=${STAGE_DIR:-build/stages}
rm -rf "$dir" && mkdir -p "$dir"

run_stage() {
  local stage=$1 start status
  start=$(date +%s)
  echo "stage $stage: started"
  ${MAKE:-make} --no-print-directory ${STAGE_JOBS:+JOBS=$STAGE_JOBS} "$stage" >"$dir/$stage.log" 2>&1
  status=$?
  # One writer at a time, so that the logs of two lanes do not interleave.
  {
    flock 9
    echo "──── $stage ────"
    cat "$dir/$stage.log"
    printf '%s\t%s\t%s\n' "$stage" $(($(date +%s) - start)) "$([ $status -eq 0 ] && echo passed || echo FAILED)" >>"$dir/summary"
  } 9>"$dir/.lock"
}

run_lane() {
  local stage
  IFS=, read -ra stages <<<"$1"
  for stage in "${stages[@]}"; do run_stage "$stage"; done
}

start=$(date +%s)
if [ "${PARALLEL:-0}" = 1 ]; then
  pids=()
  for lane in "$@"; do run_lane "$lane" & pids+=($!); done
  for pid in "${pids[@]}"; do wait "$pid"; done
else
  for lane in "$@"; do run_lane "$lane"; done
fi

echo "──── test stages ($([ "${PARALLEL:-0}" = 1 ] && echo "$# lanes side by side" || echo "one after the other"), $(($(date +%s) - start)) s) ────"
failed=0
for lane in "$@"; do
  IFS=, read -ra stages <<<"$lane"
  for stage in "${stages[@]}"; do
    line=$(awk -F'\t' -v s="$stage" '$1 == s' "$dir/summary")
    [ -n "$line" ] || line=$(printf '%s\t-\tnot run' "$stage")
    IFS=$'\t' read -r name seconds result <<<"$line"
    printf '%-14s %5s s  %s\n' "$name" "$seconds" "$result"
    [ "$result" = passed ] || failed=1
  done
done
exit $failed
