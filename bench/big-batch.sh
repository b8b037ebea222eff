#!/usr/bin/env bash
# Big batches through the real app, with gio trash beside it in the same run. For each N it
# makes N empty files, hands them to a running Emberpot with `emberpot FILE…` through xargs (as
# few calls as the command line allows), and prints:
#   bin_s      time until the folder is empty, i.e. every file is in the Bin
#   gio_s      the same number of files through `gio trash`, called the same way
#   stall_ms   the longest D-Bus round trip to the app's main thread meanwhile: until the folder
#              is empty and 10 s beyond, for the completion and the flames (a swarm of ten
#              pictures plays for 4.25 s, one per hand-over call)
#   peak/final the app's resident memory at its peak during the batch and after it (at the end
#              of those 10 s), against before it
#   back_s     Put Back of all those files: the undo steps of the batches they made (one per
#              hand-over call), asked for one after another, until the folder is full again
#   back_stall the longest main-thread answer meanwhile (and 5 s beyond)
#   back_peak/back_final  resident memory during the Put Back and after it
# Then, for each DROP, one drop of DROP files: all of them in one Open call, as a file manager
# hands over a dropped selection, and prints beside its goal:
#   main_ms    the main thread's worst answer (X11 pings of its window) from the drop to 10 s
#              after the folder is empty, and /8ms its ratio to the 8 ms it may be busy at once
#   end_ms     the worst of them from the end of the loop on (the completion of the batch)
#   bus_ms     the worst D-Bus round trip meanwhile (it also waits for the app's bus thread,
#              which reads the big Open call itself)
#   peak_rss   the app's resident memory at its peak, and /100M its ratio to 100 MB
#   kept_B/item what the app holds afterwards above what it held before, per item (the undo step,
#              and what the allocator keeps aside); then bigbatch-undo-bytes counts the undo
#              step's own bytes per item of the largest drop, and the history's past its bound
# Runs itself on a private X server and session bus, in a temporary HOME and XDG dirs.
# Usage: bench/big-batch.sh [N…] [--drop DROP…]
#   (default 2000 20000 100000 --drop 100000 200000; with only --drop, no hand-over table)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${EMBERPOT_BUILD_DIR:-$top/build}
if [ -z "${EMBERPOT_BIGBATCH_INNER:-}" ]; then
  export EMBERPOT_BIGBATCH_INNER=1
  exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
app=$build/src/emberpot
watch=$build/bench/bigbatch/bigbatch-watch
for f in "$app" "$watch"; do [ -x "$f" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }; done
sizes=()
drops=()
if [ $# -eq 0 ]; then
  sizes=(2000 20000 100000)
  drops=(100000 200000)
fi
into=sizes
for a in "$@"; do
  if [ "$a" = --drop ]; then into=drops; continue; fi
  eval "$into+=(\"\$a\")"
done

work=$(mktemp -d /tmp/emberpot-bigbatch-XXXXXX)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
h=$work/home
mkdir -p "$h/.config/Emberpot" "$h/.local/share" "$h/.cache" "$h/runtime"
chmod 700 "$h/runtime"
printf '[General]\nonboarded=true\nsettings.sound=false\n' >"$h/.config/Emberpot/Emberpot.conf"
export HOME=$h XDG_CONFIG_HOME=$h/.config XDG_DATA_HOME=$h/.local/share \
  XDG_CACHE_HOME=$h/.cache XDG_RUNTIME_DIR=$h/runtime QT_QPA_PLATFORM=xcb
# As much of the command line as is left once the environment is in it.
limit=$(( $(getconf ARG_MAX) - $(env | wc -c) - 4096 ))

# Services the bus starts (a notification daemon) get the display too.
dbus-update-activation-environment DISPLAY XAUTHORITY HOME XDG_RUNTIME_DIR 2>/dev/null || true
"$app" >"${EMBERPOT_APP_LOG:-$work/app.log}" 2>&1 &
pid=$!
for _ in $(seq 500); do
  gdbus call --session --dest org.emberpot.Emberpot --object-path /org/emberpot/Emberpot \
    --method org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 && break
  sleep 0.02
done
sleep 2  # let the window and the tile settle

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"; }
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
make_files() {  # DIR N PREFIX (names differ between runs, so none waits for a free name in the Bin)
  mkdir -p "$1"
  (cd "$1" && seq -f "$3%06g.txt" 1 "$2" | xargs -s "$limit" touch)
}
feed() {  # PROGRAM…: every file of the current folder
  find . -mindepth 1 -maxdepth 1 -print0 | xargs -0 -s "$limit" "$@"
}
# Every file of the current folder to the app, counting the calls in $work/calls.
feed_app() {
  : >"$work/calls"
  find . -mindepth 1 -maxdepth 1 -print0 |
    xargs -0 -s "$limit" sh -c '"$0" "$@" && echo >>"$EMBERPOT_BENCH_CALLS"' "$app"
}

export EMBERPOT_BENCH_CALLS=$work/calls
[ ${#sizes[@]} -eq 0 ] || printf '%8s %8s %8s %7s %9s %10s %10s %10s %7s %10s %9s %10s\n' N bin_s gio_s gio/bin stall_ms rss_before peak_rss \
  final_rss back_s back_stall back_peak back_final
for n in ${sizes[@]+"${sizes[@]}"}; do
  ours=$work/ours-$n theirs=$work/gio-$n
  make_files "$ours" "$n" "e$n-"
  make_files "$theirs" "$n" "g$n-"
  sync
  before=$(rss_kb)
  "$watch" "$pid" "$ours" 10 >"$work/watch.out" &
  wpid=$!
  sleep 0.05
  (cd "$ours" && feed_app)
  wait "$wpid"
  read -r empty worst _ _ peak final _ < <(sed 's/[a-z_0-9]*=//g' "$work/watch.out")
  left=$(find "$ours" -mindepth 1 | wc -l)
  t0=$(date +%s%N)
  (cd "$theirs" && feed gio trash)
  t1=$(date +%s%N)
  bin_s=$(awk -v ms="$empty" 'BEGIN {printf "%.2f", ms / 1000}')
  gio_s=$(awk -v ns=$((t1 - t0)) 'BEGIN {printf "%.2f", ns / 1e9}')
  # Put Back: every batch's undo step, newest first, as fast as they can be asked for.
  "$watch" "$pid" "$ours" 5 "$n" >"$work/back.out" &
  wpid=$!
  sleep 0.05
  for _ in $(seq "$(wc -l <"$work/calls")"); do "$app" --action put-back-last; done
  wait "$wpid"
  read -r back_ms back_worst _ _ back_peak back_final _ < <(sed 's/[a-z_0-9]*=//g' "$work/back.out")
  back=$(find "$ours" -mindepth 1 | wc -l)
  printf '%8s %8s %8s %7s %9s %9sM %9sM %9sM %7s %10s %8sM %9sM%s\n' "$n" "$bin_s" "$gio_s" \
    "$(awk -v a="$gio_s" -v b="$bin_s" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}')" "$worst" \
    "$(mb "$before")" "$(mb "$peak")" "$(mb "$final")" \
    "$(awk -v ms="$back_ms" 'BEGIN {printf "%.2f", ms / 1000}')" "$back_worst" "$(mb "$back_peak")" \
    "$(mb "$back_final")" \
    "$([ "$left" -eq 0 ] || echo "  ($left left!)")$([ "$back" -eq "$n" ] || echo "  (only $back back!)")"
  rm -rf "$ours" "$theirs"
done

[ ${#drops[@]} -eq 0 ] || printf '\n%8s %8s %8s %6s %8s %8s %9s %6s %11s\n' DROP bin_s main_ms /8ms end_ms bus_ms peak_rss /100M \
  kept_B/item
for n in ${drops[@]+"${drops[@]}"}; do
  ours=$work/drop-$n
  make_files "$ours" "$n" "d$n-"
  sync
  before=$(rss_kb)
  "$watch" --drop "$pid" "$ours" 10 >"$work/watch.out"
  [ -z "${EMBERPOT_BIGBATCH_RAW:-}" ] || cat "$work/watch.out" >&2
  read -r empty worst _ _ peak final _ _ _ main_worst main_end _ _ < <(sed 's/[a-z_0-9]*=//g' "$work/watch.out")
  left=$(find "$ours" -mindepth 1 | wc -l)
  printf '%8s %8s %8s %6s %8s %8s %8sM %6s %11s%s\n' "$n" \
    "$(awk -v ms="$empty" 'BEGIN {printf "%.2f", ms / 1000}')" "$main_worst" \
    "$(awk -v w="$main_worst" 'BEGIN {printf "%.2f", w / 8}')" "$main_end" "$worst" "$(mb "$peak")" \
    "$(awk -v k="$peak" 'BEGIN {printf "%.2f", k / 1024 / 100}')" \
    "$(awk -v a="$final" -v b="$before" -v n="$n" 'BEGIN {printf "%.1f", (a - b) * 1024 / n}')" \
    "$([ "$left" -eq 0 ] || echo "  ($left left!)")"
  rm -rf "$ours"
done
# What the undo history keeps per item of the largest drop, and in all past its bound.
undo_bytes=$build/bench/bigbatch/bigbatch-undo-bytes
if [ ${#drops[@]} -gt 0 ] && [ -x "$undo_bytes" ]; then
  echo
  "$undo_bytes" "$(printf '%s\n' "${drops[@]}" | sort -n | tail -1)"
fi
