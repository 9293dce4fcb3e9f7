#!/usr/bin/env bash
# Robustness: every test under the address and undefined-behaviour sanitizers (the
# random-event exerciser and its kept seeds included), then each fuzz target for a
# bounded time, as many at once as there are jobs.
#   scripts/robustness.sh          about 45 s per fuzz target (CI)
#   JOBS=4 scripts/robustness.sh   at most 4 compilers, tests and fuzz targets at once
#                                  (default: one per processor)
#   scripts/robustness.sh --long   15 min per target (FUZZ_SECONDS overrides), 1000 kill
#                                  cycles of the store, longer exerciser runs and the
#                                  formatter checked on every float32 and 10^8 doubles
set -euo pipefail
cd "$(dirname "$0")/.."

long=0
case "${1:-}" in
  --long) long=1 ;;
  "") ;;
  *) echo "usage: scripts/robustness.sh [--long]" >&2; exit 2 ;;
esac
fuzz_seconds=${FUZZ_SECONDS:-$([ "$long" = 1 ] && echo 900 || echo 45)}
jobs=${JOBS:-$(nproc)}

scripts/deps.sh clang libclang-rt-14-dev

echo "== sanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
if [ "$long" = 1 ]; then export CARGAS_KILL_CYCLES=1000; fi
ctest --preset asan -j "$jobs"

echo "== fuzz targets, ${fuzz_seconds} s each"
CC=clang CXX=clang++ cmake -S fuzz -B build/fuzz -G Ninja -DCARGAS_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$jobs"
# target: extra libFuzzer flags; the seed folders in the tree are read, never written.
declare -A flags=(
  [read_number]=""
  [format_number]=""
  [store_decode]=""
  [store_file]=""
  [layout]="-max_len=8192 -dict=fuzz/dict/layout.dict"
  [render]="-max_len=16384 -dict=fuzz/dict/layout.dict"
  [headless]="-max_len=2048 -dict=fuzz/dict/headless.dict"
)
declare -A seeds=([layout]="assets/layouts" [render]="assets/layouts")
failed=0
# Waits for the running targets and reports each.
pids=()
finish() {
  for entry in "${pids[@]}"; do
    pid=${entry%%:*} t=${entry#*:}
    if wait "$pid"; then
      runs=$(sed -n 's/^stat::number_of_executed_units: //p' "build/fuzz/$t.log")
      echo "fuzz_$t: ${runs:-?} executions in ${fuzz_seconds} s, no finding"
    else
      echo "fuzz_$t FAILED; the input is in build/fuzz/findings/$t/, the log in build/fuzz/$t.log:" >&2
      grep -E "PROPERTY FAILED|ERROR:|runtime error|SUMMARY" "build/fuzz/$t.log" | head -5 >&2
      failed=1
    fi
  done
  pids=()
}
for t in "${!flags[@]}"; do
  mkdir -p "build/fuzz/corpus/$t" "build/fuzz/findings/$t"
  seed_dirs=()
  [ -d "fuzz/corpus/$t" ] && seed_dirs+=("fuzz/corpus/$t")
  [ -n "${seeds[$t]:-}" ] && seed_dirs+=("${seeds[$t]}")
  # shellcheck disable=SC2086
  build/fuzz/fuzz_$t -max_total_time="$fuzz_seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="build/fuzz/findings/$t/" ${flags[$t]} "build/fuzz/corpus/$t" "${seed_dirs[@]}" \
    >"build/fuzz/$t.log" 2>&1 &
  pids+=("$!:$t")
  # At most $jobs targets at once.
  [ "${#pids[@]}" -lt "$jobs" ] || finish
done
finish
[ "$failed" = 0 ] || exit 1

if [ "$long" = 1 ]; then
  echo "== long runs"
  build/asan/src/frontend/exerciser/cargas_exerciser --seed 1000 --events 1000000 --require-coverage
  cmake --preset default >/dev/null
  cmake --build --preset default --target check_format -j "$jobs"
  build/default/tests/robustness/check_format --float32 --random 100000000 --edges 10000000
fi
echo "robustness: all clear"
