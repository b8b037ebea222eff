#!/usr/bin/env bash
# Wake-ups and CPU of the idling application beside its floor (bench/dock/dock-idle-floor, a bare
# 8 fps window of the tile's size), in turns on the same private X server:
#   tile:    the app started as the session starts it (--autostart): the tile alone
#   window:  the app started by hand, its main window open beside the tile
# each under a window manager (xfwm4) with its compositing off and on: without a window manager
# the app polls the keyboard focus, which no desktop makes it do. Wake-ups are the voluntary
# context switches of all the process's threads (/proc), CPU its task clock (perf stat); both
# per second, and as ratios to the floor measured in the same round; involuntary switches are
# shown apart. Each HOME is fresh and has been through onboarding.
# Usage: bench/dock/idle_wakeups.sh [SECONDS] [ROUNDS]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${EMBERPOT_BUILD_DIR:-$top/build}
if [ -z "${EMBERPOT_IDLE_INNER:-}" ]; then
  export EMBERPOT_IDLE_INNER=1
  # The private bus, and what it starts (gvfs, the accessibility bus), get a HOME of their own.
  bus_home=$(mktemp -d /tmp/emberpot-idle-bus-XXXXXX)
  mkdir -p "$bus_home/runtime" && chmod 700 "$bus_home/runtime"
  export HOME=$bus_home XDG_RUNTIME_DIR=$bus_home/runtime XDG_CONFIG_HOME=$bus_home/.config \
    XDG_DATA_HOME=$bus_home/.local/share XDG_CACHE_HOME=$bus_home/.cache
  status=0
  dbus-run-session -- "$0" "$@" \
    2> >(grep -v "^dbus-daemon\|^SpiRegistry\|^A connection to the bus\|xfconfd\|dbind-WARNING\|^$" >&2) ||
    status=$?
  rm -rf "$bus_home" 2>/dev/null || true
  exit "$status"
fi
seconds=${1:-10}
rounds=${2:-3}
app=${EMBERPOT_APP:-$build/src/emberpot}  # another binary to compare, e.g. a copy of an earlier build
floor=$build/bench/dock/dock-idle-floor
for f in "$app" "$floor"; do [ -x "$f" ] || { echo "build first: $f is missing" >&2; exit 1; }; done
command -v perf >/dev/null || { echo "needs perf (linux-perf) for the CPU time" >&2; exit 1; }
compositors=${EMBERPOT_COMPOSITORS:-"none xfwm4"}  # also: xcompmgr (beside xfwm4)

work=$(mktemp -d /tmp/emberpot-idle-XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=xcb

fresh_home() {
  local h; h=$(mktemp -d "$work/home-XXXXXX")
  mkdir -p "$h/.config/Emberpot" "$h/.local/share" "$h/.cache" "$h/runtime"
  chmod 700 "$h/runtime"
  printf '[General]\nonboarded=true\n' >"$h/.config/Emberpot/Emberpot.conf"
  echo "$h"
}
run_in_home() {  # HOME PROGRAM ARGS...: starts it in the background, prints its pid
  local h=$1; shift
  HOME=$h XDG_CONFIG_HOME=$h/.config XDG_DATA_HOME=$h/.local/share XDG_CACHE_HOME=$h/.cache \
    XDG_RUNTIME_DIR=$h/runtime "$@" >/dev/null 2>&1 &
  echo $!
}
stop() {
  kill "$1" 2>/dev/null || true
  for _ in $(seq 500); do [ -e "/proc/$1" ] || return 0; sleep 0.01; done
  kill -9 "$1" 2>/dev/null || true
}
# Context switches of every thread: "<tid> <voluntary> <involuntary>" lines.
switches() {
  local t
  for t in /proc/"$1"/task/*; do
    awk -v t="${t##*/}" '/^voluntary_ctxt_switches/ {v = $2} /^nonvoluntary_ctxt_switches/ {n = $2}
      END {if (v != "") print t, v, n}' "$t/status" 2>/dev/null || true
  done
}
# measure PID OUT: "<wake-ups> <involuntary switches> <task clock ms>" over $seconds, into OUT.
# A wake-up is a voluntary switch: a thread went to sleep and was woken. Involuntary ones are
# the scheduler's (a busy machine preempts more), counted apart.
measure() {
  switches "$1" >"$2.before"
  perf stat -x, -e task-clock -p "$1" -- sleep "$seconds" 2>"$2.raw" >/dev/null || true
  switches "$1" >"$2.after"
  awk 'NR == FNR {v[$1] = $2; n[$1] = $3; next} {dv += $2 - v[$1]; dn += $3 - n[$1]}
    END {printf "%d %d ", dv, dn}' "$2.before" "$2.after" >"$2"
  awk -F, '$3 ~ /^task-clock/ {t = $1} END {print (t == "" || t ~ /not/ ? 0 : t)}' "$2.raw" >>"$2"
}

declare -A sum_w sum_c
printf '%-9s %-7s %5s  %14s %14s  %12s %12s  %6s %6s  %s\n' compositor scene round \
  "app wake-ups/s" "floor wake/s" "app CPU ms/s" "floor ms/s" "wake×" "CPU×" "involuntary/s app floor"
for comp in $compositors; do
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xpid=$!; pids+=("$xpid")
  for _ in $(seq 500); do [ -s "$work/display" ] && break; sleep 0.01; done
  export DISPLAY=:$(head -n1 "$work/display")
  cpid=
  compositing=off; [ "$comp" = xfwm4 ] && compositing=on
  case $comp in none | xfwm4 | xcompmgr) ;; *) echo "unknown compositor $comp" >&2; exit 1 ;; esac
  xfwm4 --compositor=$compositing --sm-client-disable >/dev/null 2>&1 & wpid=$!; pids+=("$wpid")
  [ "$comp" = xcompmgr ] && { xcompmgr >/dev/null 2>&1 & cpid=$!; pids+=("$cpid"); }
  sleep 1
  for scene in tile window; do
    args=(); [ "$scene" = tile ] && args=(--autostart)
    for r in $(seq "$rounds"); do
      # One after the other, so that neither exposes nor refocuses the other while measured.
      a=$(run_in_home "$(fresh_home)" "$app" "${args[@]}")
      sleep 4  # past the start-up work
      measure "$a" "$work/a"
      stop "$a"
      f=$(run_in_home "$(fresh_home)" "$floor")
      sleep 4
      measure "$f" "$work/f"
      stop "$f"
      read -r aw an ac <"$work/a"; read -r fw fn fc <"$work/f"
      awk -v c="$comp" -v s="$scene" -v r="$r" -v aw="$aw" -v ac="$ac" -v fw="$fw" -v fc="$fc" \
        -v an="$an" -v fn="$fn" -v t="$seconds" 'BEGIN {
        printf "%-9s %-7s %5s  %14.1f %14.1f  %12.2f %12.2f  %6.2f %6.2f  %5.1f %5.1f\n", c, s, r,
          aw / t, fw / t, ac / t, fc / t, (fw ? aw / fw : 0), (fc ? ac / fc : 0), an / t, fn / t }'
      sum_w[$comp.$scene.a]=$(( ${sum_w[$comp.$scene.a]:-0} + aw ))
      sum_w[$comp.$scene.f]=$(( ${sum_w[$comp.$scene.f]:-0} + fw ))
      sum_c[$comp.$scene.a]=$(awk -v x="${sum_c[$comp.$scene.a]:-0}" -v y="$ac" 'BEGIN {print x + y}')
      sum_c[$comp.$scene.f]=$(awk -v x="${sum_c[$comp.$scene.f]:-0}" -v y="$fc" 'BEGIN {print x + y}')
    done
  done
  [ -n "$cpid" ] && stop "$cpid"
  stop "$wpid"; stop "$xpid"
done
echo
echo "== over all rounds: the app as a multiple of the floor (goal: tile ≤ 1.1, window ≤ 1.5) =="
for comp in $compositors; do
  for scene in tile window; do
    awk -v c="$comp" -v s="$scene" -v aw="${sum_w[$comp.$scene.a]}" -v fw="${sum_w[$comp.$scene.f]}" \
      -v ac="${sum_c[$comp.$scene.a]}" -v fc="${sum_c[$comp.$scene.f]}" -v n="$rounds" -v t="$seconds" \
      'BEGIN { printf "%-9s %-7s  wake-ups/s %6.1f vs %6.1f = %.2f×   CPU ms/s %6.2f vs %6.2f = %.2f×\n",
        c, s, aw / n / t, fw / n / t, aw / fw, ac / n / t, fc / n / t, ac / fc }'
  done
done
