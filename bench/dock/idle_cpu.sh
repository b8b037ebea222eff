#!/usr/bin/env bash
# CPU use of the idling application (the cauldron bubbling on its tile) over a stretch of time,
# as a share of one core, read from /proc/PID/stat (utime + stime). Runs the real binary in a
# temporary HOME. Call it under a display, for example:
#   xvfb-run -a bash -c 'xcompmgr & bench/dock/idle_cpu.sh 30'
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${EMBERPOT_BUILD_DIR:-$top/build}
seconds=${1:-30}
app=$build/src/emberpot
[ -x "$app" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }

work=$(mktemp -d /tmp/emberpot-idle-XXXXXX)
export HOME=$work XDG_CONFIG_HOME=$work/.config XDG_DATA_HOME=$work/.local/share \
  XDG_CACHE_HOME=$work/.cache
"$app" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT
sleep 3  # past the start-up work
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); s0=$(date +%s%N)
sleep "$seconds"
t1=$(ticks); s1=$(date +%s%N)
awk -v t="$((t1 - t0))" -v hz="$hz" -v ns="$((s1 - s0))" 'BEGIN {
  cpu = t / hz; wall = ns / 1e9
  printf "idle: %.2f s of CPU in %.1f s = %.2f %% of one core\n", cpu, wall, 100 * cpu / wall }'
