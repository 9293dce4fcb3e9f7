#!/usr/bin/env bash
# Measures the app against baseline programs built beside it, side by side in one run, and
# prints every figure with its baseline, the ratio and whether its target holds. Timed pairs
# run in turn, A then B, so load that comes and goes on the machine touches both. A machine
# without a display gets a private Xvfb. Builds a Release tree in build/bench first.
#
#   bench/measure.sh            RUNS=N sets the runs per timing round (default 15)
#
# Exit status 1 when a target does not hold, 2 when something could not be measured.
set -euo pipefail
export LC_ALL=C  # one decimal point for printf, awk and $EPOCHREALTIME

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build="$root/build/bench"
runs=${RUNS:-15}
rounds=3

"$root/scripts/deps.sh" xvfb time
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCARGAS_BENCH=ON >/dev/null
cmake --build "$build" -j4 >/dev/null

app="$build/src/frontend/cargas"
baseline_window="$build/bench/baseline_window"
baseline_png="$build/bench/baseline_png"
bench_frame="$build/bench/bench_frame"
bench_numeric="$build/bench/bench_numeric"
bench_calculate="$build/bench/bench_calculate"
for program in "$app" "$baseline_window" "$baseline_png" "$bench_frame" "$bench_numeric" "$bench_calculate"; do
  [ -x "$program" ] || { echo "measure: $program was not built" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
started=()  # the pids this script started and must stop
cleanup() {
  for pid in "${started[@]}" $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}" $xvfb_pid; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "measure: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 2; }
  export DISPLAY=":$(head -n1 "$work/display")"
  where="under Xvfb $DISPLAY"
else
  where="on display $DISPLAY"
fi
# The preferences go to a folder of this run, not the user's.
export CARGAS_ASSETS="$root/assets" XDG_DATA_HOME="$work/data"
mkdir -p "$work/data"
unset SDL_RENDER_DRIVER
printf 'settle\nshot %s\n' "$work/menu.png" >"$work/menu.script"

failures=0
line() { printf '%-46s %12s %12s %8s  %-12s %s\n' "$@"; }
# row LABEL VALUE BASELINE UNIT TARGET: TARGET is "x<=R" for a ratio, "<=V" for the value
# itself, "-" for a figure reported without one.
row() {
  local label=$1 value=$2 base=$3 unit=$4 target=$5
  local ratio holds shown
  if [ -z "$value" ] || [ -z "$base" ]; then
    line "$label" "-" "-" "-" "$target" "NOT MEASURED"
    failures=$((failures + 1))
    return
  fi
  ratio=$(awk -v v="$value" -v b="$base" 'BEGIN { if (b > 0) printf "%.2f", v / b; else print "n/a" }')
  case $target in
    x\<=*)
      shown="≤ ${target#x<=}×"
      holds=$(awk -v v="$value" -v b="$base" -v t="${target#x<=}" 'BEGIN { print (b > 0 && v / b <= t) ? "yes" : "NO" }') ;;
    \<=*)
      shown="≤ ${target#<=} $unit"
      holds=$(awk -v v="$value" -v t="${target#<=}" 'BEGIN { print (v <= t) ? "yes" : "NO" }') ;;
    *) shown="" holds="" ;;
  esac
  [ "$holds" = "NO" ] && failures=$((failures + 1))
  line "$label" "$(printf '%.3f %s' "$value" "$unit")" "$(printf '%.3f %s' "$base" "$unit")" "$ratio" "$shown" "$holds"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }

# Median wall time in ms of each of two commands, run in turn (A, B, A, B, ...) so that a
# drift of the machine's load touches both alike; two warm-up runs each first.
time_one() {
  local start=$EPOCHREALTIME
  # shellcheck disable=SC2086
  $1 >/dev/null 2>"$work/run.err" || { echo "measure: '$1' failed" >&2; cat "$work/run.err" >&2; exit 2; }
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f\n", (b - a) * 1000 }'
}
time_pair() {
  local a=$1 b=$2 i
  : >"$work/a" && : >"$work/b"
  for i in 1 2; do time_one "$a" >/dev/null && time_one "$b" >/dev/null; done
  for i in $(seq $((runs * rounds))); do
    time_one "$a" >>"$work/a"
    time_one "$b" >>"$work/b"
  done
  echo "$(median <"$work/a") $(median <"$work/b")"
}

# Median peak resident memory in MB of each of two commands, run in turn five times.
memory_pair() {
  local a=$1 b=$2 i
  : >"$work/ma" && : >"$work/mb"
  for i in 1 2 3 4 5; do
    # shellcheck disable=SC2086
    /usr/bin/time -f %M -o "$work/m" $a >/dev/null 2>&1 && awk '{ print $1 / 1024 }' "$work/m" >>"$work/ma"
    # shellcheck disable=SC2086
    /usr/bin/time -f %M -o "$work/m" $b >/dev/null 2>&1 && awk '{ print $1 / 1024 }' "$work/m" >>"$work/mb"
  done
  echo "$(median <"$work/ma") $(median <"$work/mb")"
}

# CPU time of a process in ns: the sum over its threads (precise), and utime+stime (process
# wide, in clock ticks) as a cross-check.
cpu_ns() {
  local total=0 ns f
  for f in /proc/"$1"/task/*/schedstat; do
    read -r ns _ <"$f" 2>/dev/null && total=$((total + ns))
  done
  echo $total
}
cpu_ticks() { awk '{ print $14 + $15 }' /proc/"$1"/stat; }

# Starts two windows side by side, waits until the first has settled (its intro played:
# under 1 ms of CPU in a second), then takes 10 s of CPU time from both. Sets idle_a and
# idle_b to the % of one core each used, idle_ticks to the first's utime+stime % as a
# cross-check, intro_cpu and intro_base to the % each used from launch until then. Runs in
# this shell, so the exit trap knows what it started.
idle_pair() {
  local pa pb i before after hz=$(getconf CLK_TCK)
  local launched=$EPOCHREALTIME
  # shellcheck disable=SC2086
  $1 >/dev/null 2>&1 &
  pa=$!
  started+=("$pa")
  # shellcheck disable=SC2086
  $2 >/dev/null 2>&1 &
  pb=$!
  started+=("$pb")
  sleep 1
  for i in $(seq 30); do
    kill -0 "$pa" 2>/dev/null || { echo "measure: '$1' exited" >&2; exit 2; }
    before=$(cpu_ns "$pa")
    sleep 1
    after=$(cpu_ns "$pa")
    [ $((after - before)) -lt 1000000 ] && break
  done
  local a0 b0 t0 a1 b1 t1
  a0=$(cpu_ns "$pa") b0=$(cpu_ns "$pb") t0=$(cpu_ticks "$pa")
  intro_cpu=$(awk -v a="$a0" -v t0="$launched" -v t1="$EPOCHREALTIME" 'BEGIN { printf "%.2f", a / 1e9 / (t1 - t0) * 100 }')
  intro_base=$(awk -v b="$b0" -v t0="$launched" -v t1="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b / 1e9 / (t1 - t0) * 100 }')
  sleep 10
  a1=$(cpu_ns "$pa") b1=$(cpu_ns "$pb") t1=$(cpu_ticks "$pa")
  kill "$pa" "$pb" 2>/dev/null || true
  wait "$pa" "$pb" 2>/dev/null || true
  started=()
  read -r idle_a idle_b idle_ticks <<<"$(awk -v a=$((a1 - a0)) -v b=$((b1 - b0)) -v t=$((t1 - t0)) -v hz="$hz" \
    'BEGIN { printf "%.4f %.4f %.4f\n", a / 1e9 / 10 * 100, b / 1e9 / 10 * 100, t / hz / 10 * 100 }')"
}

echo "Cargas performance, $where, $(nproc) CPUs, $(date -u +%Y-%m-%dT%H:%MZ), commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo '?')"
[ -e /dev/dri ] && ls /dev/dri/renderD* >/dev/null 2>&1 && gpu="a GPU render node" || gpu="no GPU: OpenGL is Mesa's software rasterizer"
echo "This machine has $gpu."
echo
line "figure" "value" "baseline" "ratio" "target" "holds"

# ---- The window, as it starts by default.
export CARGAS_EXIT_AFTER_FIRST_FRAME=1
read -r t_app t_base <<<"$(time_pair "$app" "$baseline_window software")"
row "launch to first frame (window)" "$t_app" "$t_base" ms "x<=1.3"
read -r m_app m_base <<<"$(memory_pair "$app" "$baseline_window software")"
row "peak memory (window)" "$m_app" "$m_base" MB "x<=1.5"
unset CARGAS_EXIT_AFTER_FIRST_FRAME

# ---- Long use of the window: every screen in both languages, then a long run of
# calculations on the busiest one, each with new charges so every result is a new text;
# against the window just started (intro played, main menu shown).
{
  for round in 1 2 3; do
    for layout in "$root"/assets/layouts/0*.layout; do
      name=$(basename "$layout" .layout)
      printf 'goto %s\ngoto %s_EN\n' "$name" "$name"
    done
  done
  printf 'goto 0113_menu_fuerza\ntap cajaq1\nset cajaq2 -2E-6\nset cajax2 3\nset cajay2 4\n'
  for i in $(seq 3500); do
    printf 'set cajaq1 %dE-6\nset cajaz3 %d\ntap calcularFuerza2_btn\n' "$i" "$((i % 97))"
  done
} >"$work/long.script"
: >"$work/ml" && : >"$work/ms"
printf 'settle\n' >"$work/started.script"
for _ in 1 2 3; do
  for kind in started long; do
    /usr/bin/time -f %M -o "$work/m" env CARGAS_WINDOW_SCRIPT="$work/$kind.script" "$app" >/dev/null 2>&1 &&
      awk '{ print $1 / 1024 }' "$work/m" >>"$work/m${kind:0:1}"
  done
done
row "window memory: long use against settled menu" "$(median <"$work/ml")" "$(median <"$work/ms")" MB "x<=1.2"

# ---- Headless: start, settle on the main menu, write a PNG.
read -r h_app h_base <<<"$(time_pair "$app --headless $work/menu.script" "$baseline_png $work/baseline.png")"
row "headless start to main-menu PNG" "$h_app" "$h_base" ms "x<=1.5"
if command -v valgrind >/dev/null; then
  printf 'settle\n' >"$work/settle.script"
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$app" --headless "$work/settle.script" \
    >/dev/null 2>"$work/callgrind.log" || true
  instructions=$(awk '/Collected :/ { printf "%.2f", $NF / 1e6 }' "$work/callgrind.log")
  row "start to settled main menu (M instructions)" "$instructions" "$instructions" M "<=32"
fi

# ---- A static screen: the main menu after the intro. The intro against a baseline that
# redraws its whole window as often, for as long, at the same size.
export CARGAS_WINDOW_SCALE=1.25
idle_pair "$app" "$baseline_window software --size 1000x600 --animate 57 --stay"
unset CARGAS_WINDOW_SCALE
row "idle CPU, static screen, 10 s (% of a core)" "$idle_a" "$idle_b" % "<=0.1"
row "  same, from utime+stime" "$idle_ticks" "$idle_b" % "-"
row "intro CPU, 1000×600, against one animating it" "$intro_cpu" "$intro_base" % "x<=2"
sw_intro=$intro_cpu
export CARGAS_WINDOW_SCALE=2
idle_pair "$app" "$baseline_window software --size 1600x960 --animate 57 --stay"
unset CARGAS_WINDOW_SCALE
row "  same, 1600×960" "$intro_cpu" "$intro_base" % "x<=2"

# ---- Frames in SDL's software renderer at three sizes, each against the floor measured
# beside it: presenting one whole-window texture of the frame's own pixels, the least a whole
# redraw can cost.
"$bench_frame" 200 >"$work/frame.txt"
fig() { awk -v n="$1" '$1 == "figure" && $2 == n { print $3 }' "$work/frame.txt"; }
for size in 800x480 1600x960 3840x2160; do
  case $size in
    800x480) whole="<=2" tap="<=3" ;;
    1600x960) whole="<=1.5" tap="<=1.5" ;;
    *) whole="<=2" tap="-" ;;
  esac
  echo "At $size:"
  row "  busiest frame (113, keypad), all repainted" "$(fig "busiest_whole@$size")" "$(fig "busiest_whole@${size}_floor")" ms "$whole"
  row "  a key of the keypad to its frame" "$(fig "key_to_frame@$size")" "$(fig "key_to_frame@${size}_floor")" ms "-"
  row "  tap on Calculate to redrawn frame" "$(fig "tap_to_frame@$size")" "$(fig "tap_to_frame@${size}_floor")" ms "$tap"
  row "    slowest of those taps" "$(fig "tap_to_frame@${size}_worst")" "$(fig "tap_to_frame@${size}_floor")" ms "-"
  row "    first frame of 113 (every text new)" "$(fig "busiest_first_frame@$size")" "$(fig "busiest_whole@${size}_floor")" ms "-"
done
echo "The diagram panel over 113 (five charges, keypad shown), 800x480:"
row "  a key to its redrawn diagram" "$(fig "diagram_key_to_frame@800x480")" "$(fig "diagram_key_to_frame@800x480_floor")" ms "<=2"
row "  one frame of turning it by a drag" "$(fig "diagram_turn_frame@800x480")" "$(fig "diagram_turn_frame@800x480_floor")" ms "<=2"
row "start-up: read and parse the layouts" "$(fig load_layouts)" "$(fig load_layouts)" ms "-"
row "start-up: build the app on them" "$(fig build_app)" "$(fig build_app)" ms "-"

# ---- The number layer against the C library.
"$bench_numeric" >"$work/numeric.txt" 2>&1
ratio_of() { awk -v n="$1" '$1 == "ratio" && $2 == n { gsub(/[()]/, ""); print $4, $7 }' "$work/numeric.txt"; }
read -r ours base <<<"$(ratio_of "redondear_numero/snprintf_4e[1e-30..1e30]")"
row "redondear_numero vs snprintf(%.4e)" "$ours" "$base" ns "x<=0.5"
read -r ours base <<<"$(ratio_of "redondear_numero/snprintf_4e[any_double]")"
row "  same, doubles of every exponent" "$ours" "$base" ns "-"
read -r ours base <<<"$(ratio_of "notacion_cientifica/strtod[results_1e-30..1e30]")"
row "notacion_cientifica vs strtod, results" "$ours" "$base" ns "x<=1.2"
read -r ours base <<<"$(ratio_of "notacion_cientifica/strtod[keypad_texts]")"
row "notacion_cientifica vs strtod, keypad texts" "$ours" "$base" ns "x<=1.2"

# ---- What the derivation record (the worked solution's source) adds to a Calculate.
"$bench_calculate" >"$work/calculate.txt" 2>&1
calc_ratio() { awk -v n="$1" '$1 == "ratio" && $2 == n { gsub(/[()]/, ""); print $4, $7 }' "$work/calculate.txt"; }
for level in 113 143 144; do
  read -r ours base <<<"$(calc_ratio "whole_calculate_with/without_record[$level]")"
  row "Calculate $level with the record vs without" "$ours" "$base" ns "x<=1.1"
  read -r ours base <<<"$(calc_ratio "calculate_with_record/lean[$level]")"
  row "  compute and format only, $level" "$ours" "$base" ns "-"
done
read -r ours base <<<"$(calc_ratio "steps_built_and_laid_out/calculate[144]")"
row "steps of 144 (4 sources), built and laid out" "$(awk -v v="$ours" 'BEGIN { print v / 1e6 }')" \
  "$(awk -v v="$base" 'BEGIN { print v / 1e6 }')" ms "<=2"

# ---- The other renderer: SDL's OpenGL one, for both the app and the baseline.
echo
echo "With SDL_RENDER_DRIVER=opengl (app and baseline alike):"
export SDL_RENDER_DRIVER=opengl CARGAS_EXIT_AFTER_FIRST_FRAME=1
read -r gt_app gt_base <<<"$(time_pair "$app" "$baseline_window")"
row "launch to first frame, OpenGL" "$gt_app" "$gt_base" ms "-"
read -r gm_app gm_base <<<"$(memory_pair "$app" "$baseline_window")"
row "peak memory, OpenGL" "$gm_app" "$gm_base" MB "-"
unset CARGAS_EXIT_AFTER_FIRST_FRAME
idle_pair "$app" "$baseline_window --stay"
row "idle CPU, OpenGL (% of a core)" "$idle_a" "$idle_b" % "-"
row "  CPU, launch until settled (intro + 1 s)" "$intro_cpu" "$intro_base" % "-"
gl_intro=$intro_cpu
unset SDL_RENDER_DRIVER
row "app: OpenGL against software, launch" "$gt_app" "$t_app" ms "-"
row "app: OpenGL against software, memory" "$gm_app" "$m_app" MB "-"
row "app: OpenGL against software, intro CPU" "$gl_intro" "$sw_intro" % "-"

echo
if [ "$failures" -eq 0 ]; then
  echo "Every target holds."
  exit 0
fi
echo "$failures target(s) do not hold."
exit 1
