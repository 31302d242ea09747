#!/usr/bin/env bash
# Runs the test program the fast way: every test in one process, split into
# shards that run side by side (one per core), except the tests listed in
# tests/own_process.txt, which run each in a process of its own. Every test
# is reported by name with its result, and the run fails when any test
# fails or a shard ends without finishing its tests.
#   tests/run_tests.sh <test program> [GoogleTest flags, e.g. --gtest_shuffle]
# LOOMCRAFT_TEST_JOBS sets the number of shards and parallel processes
# (default: the number of cores). LOOMCRAFT_TEST_TIMEOUT bounds each
# process in seconds (default 600).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$1"
shift
jobs="${LOOMCRAFT_TEST_JOBS:-$(nproc)}"
timeout_s="${LOOMCRAFT_TEST_TIMEOUT:-600}"
work="$(mktemp -d "${TMPDIR:-/tmp}/loomcraft_run_XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The own-process patterns, joined as a GoogleTest filter.
own="$(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$here/own_process.txt" | grep -v '^$' | paste -sd: -)"
shared_filter="*"
[ -n "$own" ] && shared_filter="-$own"

start=$(date +%s%N)
pids=()
for ((i = 0; i < jobs; i++)); do
  GTEST_TOTAL_SHARDS="$jobs" GTEST_SHARD_INDEX="$i" \
    timeout "$timeout_s" "$program" --gtest_filter="$shared_filter" "$@" >"$work/shard_$i.txt" 2>&1 &
  pids+=($!)
done
status=0
for ((i = 0; i < jobs; i++)); do
  wait "${pids[$i]}"
  rc=$?
  cat "$work/shard_$i.txt"
  if [ $rc -ne 0 ]; then
    status=1
    echo "*** shard $i of $jobs ended with status $rc"
    # A test that started and never reported: the one that ended the process.
    awk '/^\[ RUN      \]/ { run = $4 } /^\[ *(OK|FAILED|SKIPPED) *\]/ { run = "" }
         END { if (run != "") print "*** the shard ended inside " run }' "$work/shard_$i.txt"
  fi
done

# The own-process tests, each alone.
if [ -n "$own" ]; then
  "$program" --gtest_list_tests --gtest_filter="$own" |
    awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }' >"$work/own.txt"
  export program timeout_s work
  xargs -a "$work/own.txt" -P "$jobs" -I{} sh -c \
    'f="$work/own_$(printf %s "$1" | tr / _)"
     timeout "$timeout_s" "$program" --gtest_filter="$1" >"$f.txt" 2>&1; echo $? >"$f.rc"' _ {}
  while read -r name; do
    f="$work/own_$(printf %s "$name" | tr / _)"
    cat "$f.txt"
    rc=$(cat "$f.rc")
    if [ "$rc" != 0 ]; then
      status=1
      echo "*** $name (own process) ended with status $rc"
    fi
  done <"$work/own.txt"
fi

passed=$(cat "$work"/*.txt | grep -c '^\[       OK \]')
failed=$(cat "$work"/*.txt | grep '^\[  FAILED  \].*)$' | sed 's/^\[  FAILED  \] //; s/ (.*//')
skipped=$(cat "$work"/*.txt | grep -c '^\[  SKIPPED \].*)$')
end=$(date +%s%N)
echo
echo "Tests: $passed passed, $(printf '%s' "$failed" | grep -c .) failed, $skipped skipped" \
  "($jobs shards$( [ -n "$own" ] && echo " and $(wc -l <"$work/own.txt") tests in their own processes")," \
  "$(( (end - start) / 1000000000 )).$(( (end - start) / 100000000 % 10 )) s)"
if [ -n "$failed" ]; then
  echo "Failed:"
  printf '  %s\n' $failed
  status=1
fi
exit $status
