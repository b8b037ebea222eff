#!/usr/bin/env bash
# Start-up and idle cost of Emberpot's main window against a bare Qt Widgets window, in one run:
#   start:  process start to the first painted frame of the window (median of RUNS), beside two
#           floors: a bare window that paints no text, and one with a menu bar and labels in
#           the app's fonts (the fair floor: most of what the first one lacks is font loading)
#   memory: resident set after 10 s idle with the window open
#   idle:   CPU of the app over the next 30 s with the window open, as a share of one core
# A whole process is measured, so it is timed from outside (bench/startup/first-frame) rather
# than with Google Benchmark. Each run gets a fresh HOME that has been through onboarding.
# Runs itself on a private X server and session bus. Usage: bench/startup/startup.sh [RUNS] [start]
# ("start": the start-up times alone, without the 40 s of memory and idle)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${EMBERPOT_BUILD_DIR:-$top/build}
if [ -z "${EMBERPOT_STARTUP_INNER:-}" ]; then
  export EMBERPOT_STARTUP_INNER=1
  exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi
runs=${1:-5}
only=${2:-}
app=$build/src/emberpot
bare=$build/bench/startup/bare-window
text=$build/bench/startup/bare-text-window
watch=$build/bench/startup/first-frame
for f in "$app" "$bare" "$text" "$watch"; do [ -x "$f" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }; done

work=$(mktemp -d /tmp/emberpot-startup-XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=xcb

fresh_home() {
  local h; h=$(mktemp -d "$work/home-XXXXXX")
  mkdir -p "$h/.config/Emberpot" "$h/.local/share" "$h/.cache" "$h/runtime"
  chmod 700 "$h/runtime"
  printf '[General]\nonboarded=true\n' >"$h/.config/Emberpot/Emberpot.conf"
  export HOME=$h XDG_CONFIG_HOME=$h/.config XDG_DATA_HOME=$h/.local/share \
    XDG_CACHE_HOME=$h/.cache XDG_RUNTIME_DIR=$h/runtime
}
# The app holds the bus name until it is gone; the next run must not find it still there.
stop() {
  kill "$1" 2>/dev/null || true
  for _ in $(seq 500); do [ -e "/proc/$1" ] || return 0; sleep 0.01; done
  kill -9 "$1" 2>/dev/null || true
}
# start TITLE PROGRAM: prints "<ms> <pid>"
start() {
  fresh_home
  "$watch" "$1" 200 "$2" 2>/dev/null
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a/b}'; }
rss_mb() { awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Warm the page cache for both before timing.
read -r _ p < <(start Emberpot "$app"); stop "$p"
read -r _ p < <(start Bare "$bare"); stop "$p"
read -r _ p < <(start "Bare text" "$text"); stop "$p"

app_times=() bare_times=() text_times=()
for _ in $(seq "$runs"); do
  read -r ms p < <(start Emberpot "$app"); stop "$p"; app_times+=("$ms")
  read -r ms p < <(start Bare "$bare"); stop "$p"; bare_times+=("$ms")
  read -r ms p < <(start "Bare text" "$text"); stop "$p"; text_times+=("$ms")
done
app_ms=$(printf '%s\n' "${app_times[@]}" | median)
bare_ms=$(printf '%s\n' "${bare_times[@]}" | median)
text_ms=$(printf '%s\n' "${text_times[@]}" | median)

echo "== start-up to the first painted frame (median of $runs interleaved) =="
echo "runs: app ${app_times[*]} / bare ${bare_times[*]} / text ${text_times[*]}"
printf '%-22s %9s ms\n' "emberpot" "$app_ms" "bare Qt window" "$bare_ms" "bare window with text" "$text_ms"
echo "ratio emberpot/bare: $(ratio "$app_ms" "$bare_ms")"
echo "ratio emberpot/bare with text: $(ratio "$app_ms" "$text_ms")"
[ "$only" = start ] && exit 0
echo

# Both idle side by side: 10 s, then memory, then 30 s of CPU.
read -r _ app_pid < <(start Emberpot "$app"); pids+=("$app_pid")
read -r _ bare_pid < <(start Bare "$bare"); pids+=("$bare_pid")
sleep 10
app_rss=$(rss_mb "$app_pid"); bare_rss=$(rss_mb "$bare_pid")
hz=$(getconf CLK_TCK)
a0=$(ticks "$app_pid"); b0=$(ticks "$bare_pid"); s0=$(date +%s%N)
sleep 30
a1=$(ticks "$app_pid"); b1=$(ticks "$bare_pid"); s1=$(date +%s%N)
wall=$(awk -v ns="$((s1 - s0))" 'BEGIN {print ns / 1e9}')
cpu() { awk -v t="$1" -v hz="$hz" -v w="$wall" 'BEGIN {printf "%.2f", 100 * t / hz / w}'; }
app_cpu=$(cpu "$((a1 - a0))"); bare_cpu=$(cpu "$((b1 - b0))")

echo "== resident memory after 10 s idle with the window open =="
printf '%-22s %9s MB\n' "emberpot" "$app_rss" "bare Qt window" "$bare_rss"
echo "ratio emberpot/bare: $(ratio "$app_rss" "$bare_rss")"
echo
echo "== CPU idling with the window open, over ${wall%.*} s (goal: at most 2 % of one core) =="
printf '%-22s %9s %% of one core\n' "emberpot" "$app_cpu" "bare Qt window" "$bare_cpu"
awk -v c="$app_cpu" 'BEGIN {print (c <= 2 ? "within the goal" : "OVER the goal")}'
