#!/usr/bin/env bash
# What a later run costs when an Emberpot is already running: `emberpot FILE` handing one file
# over, against the plain D-Bus call that does the same (`gdbus call … Open`), interleaved, on a
# private X server and session bus, in a temporary HOME. Prints the median of each and the ratio.
#   Usage: bench/handover/handover.sh [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${EMBERPOT_BUILD_DIR:-$top/build}
if [ -z "${EMBERPOT_HANDOVER_INNER:-}" ]; then
  export EMBERPOT_HANDOVER_INNER=1
  exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi
runs=${1:-41}
app=$build/src/emberpot
[ -x "$app" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }
command -v gdbus >/dev/null || { echo "gdbus is not installed" >&2; exit 1; }

work=$(mktemp -d /tmp/emberpot-handover-XXXXXX)
export HOME=$work XDG_CONFIG_HOME=$work/.config XDG_DATA_HOME=$work/.local/share \
  XDG_CACHE_HOME=$work/.cache XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/Emberpot" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" "$work/in"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[General]\nonboarded=true\n' >"$XDG_CONFIG_HOME/Emberpot/Emberpot.conf"
export QT_QPA_PLATFORM=xcb

"$app" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT
ping() {
  gdbus call --session --dest org.emberpot.Emberpot --object-path /org/emberpot/Emberpot \
    --method org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1
}
for _ in $(seq 500); do ping && break; sleep 0.02; done
ping || { echo "emberpot did not take its bus name" >&2; exit 1; }

n=0
# One fresh file each call, as a file manager's action would feed.
fresh() { n=$((n + 1)); : >"$work/in/f$n"; echo "$work/in/f$n"; }
plain() {
  gdbus call --session --dest org.emberpot.Emberpot --object-path /org/emberpot/Emberpot \
    --method org.freedesktop.Application.Open "['file://$1']" "{}" >/dev/null
}
ours() { "$app" "$1"; }
# Microseconds that "$@" took; bash's clock, so no extra process is timed.
time_us() {
  local t0=$EPOCHREALTIME
  "$@"
  local t1=$EPOCHREALTIME
  echo $(( (${t1/./} - ${t0/./}) ))
}
median_ms() { sort -n | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)] / 1000}'; }

for _ in 1 2 3; do plain "$(fresh)"; ours "$(fresh)"; done  # warm the page cache
plain_us=() ours_us=()
for _ in $(seq "$runs"); do
  f=$(fresh); plain_us+=("$(time_us plain "$f")")
  f=$(fresh); ours_us+=("$(time_us ours "$f")")
done
plain_ms=$(printf '%s\n' "${plain_us[@]}" | median_ms)
ours_ms=$(printf '%s\n' "${ours_us[@]}" | median_ms)
echo "== one file handed to a running Emberpot (median of $runs interleaved runs) =="
printf '%-28s %8s ms\n' "gdbus call … Open" "$plain_ms" "emberpot FILE" "$ours_ms"
echo "ratio emberpot/gdbus: $(awk -v a="$ours_ms" -v b="$plain_ms" 'BEGIN {printf "%.2f", a/b}')"
