#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every one of them from its seed corpus.
#
#   fuzz/run.sh ci   [BUILD]   each target for a bounded time (CI: about 3 minutes in all)
#   fuzz/run.sh long [BUILD]   each target for 10^6 inputs, on all cores (FUZZ_RUNS to change;
#                              FUZZ_RUNS_EJECUCION for the whole run of the program alone, which
#                              does about 12 inputs a second on a core: 10^6 take some 90 minutes
#                              on 15 cores)
#   fuzz/run.sh build [BUILD]  only build
#
# BUILD is the build folder (default build-fuzz): BUILD/src holds the copy of
# the tree in Windows-1252 (fuzz/mirror.py), BUILD/obj the build, BUILD/work
# the working corpus and BUILD/findings what a run found (and the logs). Any crash, leak,
# sanitizer report or hang (an input taking longer than FUZZ_TIMEOUT seconds)
# fails the run, with the input kept in BUILD/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-ci}
build=${2:-build-fuzz}
jobs=${JOBS:-$(nproc)}
targets=(conversiones validadores lineas_datos parametros instalacion valores_xml ejecucion)
# FUZZ_TARGETS="a b" runs only those.
[ -n "${FUZZ_TARGETS:-}" ] && read -r -a targets <<<"$FUZZ_TARGETS"

mkdir -p "$build"
build=$(cd "$build" && pwd)
python3 fuzz/mirror.py . "$build/src"
CC=clang CXX=clang++ cmake -S "$build/src" -B "$build/obj" -DQUARNEL_FUZZ=ON -DQUARNEL_TESTS=OFF \
  -DQUARNEL_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build/obj" -j "$jobs" --target "${targets[@]/#/fuzz_}" >/dev/null
[ "$mode" = build ] && exit 0

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
timeout=${FUZZ_TIMEOUT:-30}
failed=0
printf '%-14s %12s %10s %8s  %s\n' target inputs exec/s seconds result
for t in "${targets[@]}"; do
  work="$build/work/$t"
  findings="$build/findings/$t"
  rm -rf "$findings"
  mkdir -p "$work" "$findings"
  cp -n fuzz/corpus/"$t"/* "$work"/ 2>/dev/null || true
  log="$build/findings/$t.log"
  common=(-timeout="$timeout" -rss_limit_mb=3072 -artifact_prefix="$findings/" -print_final_stats=1)
  start=$(date +%s)
  status=0
  if [ "$mode" = ci ]; then
    # The whole run of the program is slow under the sanitizers: it has more time.
    seconds=${FUZZ_SECONDS:-20}
    [ "$t" = ejecucion ] && seconds=$((seconds * 2))
    "$build/obj/fuzz/fuzz_$t" "${common[@]}" -max_total_time="$seconds" "$work" >"$log" 2>&1 || status=$?
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  else
    total=${FUZZ_RUNS:-1000000}
    [ "$t" = ejecucion ] && total=${FUZZ_RUNS_EJECUCION:-$total}
    per=$(( (total + jobs - 1) / jobs ))
    # The jobs write their logs (fuzz-<n>.log) in the current folder.
    jobslogs="$build/findings/$t.jobs"
    rm -rf "$jobslogs"
    mkdir -p "$jobslogs"
    (cd "$jobslogs" && "$build/obj/fuzz/fuzz_$t" "${common[@]}" -jobs="$jobs" -workers="$jobs" -runs="$per" \
      "$work" >"$log" 2>&1) || status=$?
    runs=0
    for n in $(grep -ho 'stat::number_of_executed_units: *[0-9]*' "$jobslogs"/fuzz-*.log 2>/dev/null | grep -o '[0-9]*$'); do
      runs=$((runs + n))
    done
  fi
  elapsed=$(( $(date +%s) - start ))
  [ "$elapsed" -gt 0 ] || elapsed=1
  result=ok
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
    result="FAILED (status $status; see $log and $findings/)"
    failed=1
  fi
  printf '%-14s %12s %10s %8s  %s\n' "$t" "${runs:-?}" "$(( ${runs:-0} / elapsed ))" "$elapsed" "$result"
done
exit $failed
