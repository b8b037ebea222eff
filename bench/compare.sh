#!/usr/bin/env bash
# Times Emberpot's two disk-bound operations side by side with the peer tools, in one run, on
# the same trees, and prints ratios:
#   size of a 100,000-file tree:   emberpot vs du -sB1 vs gdu      (time and peak memory)
#   5,000 small files to the Bin:  emberpot vs trash-put vs gio trash vs a bare C loop (floor)
# Everything happens in a temporary HOME. Usage: bench/compare.sh [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${EMBERPOT_BUILD_DIR:-$top/build}
runs=${1:-5}
io=$build/bench/disposal/emberpot-bench-io
floor=$build/bench/disposal/trash-floor
[ -x "$io" ] && [ -x "$floor" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }

work=$(mktemp -d /tmp/emberpot-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
unset XDG_DATA_HOME
mkdir -p "$HOME/.local/share/Trash/files" "$HOME/.local/share/Trash/info"

now() { date +%s%N; }
# median wall time in ms of running "$@" $runs times
median_ms() {
  local times=()
  for _ in $(seq "$runs"); do
    local t0; t0=$(now); "$@" >/dev/null 2>&1; local t1; t1=$(now)
    times+=($(( (t1 - t0) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a/b}'; }

echo "== size of a 100,000-file tree (median of $runs warm runs) =="
tree=$work/tree
for a in $(seq 0 99); do
  for b in $(seq 0 9); do mkdir -p "$tree/d$a/e$b"; done
done
(cd "$tree" && for a in $(seq 0 99); do for b in $(seq 0 9); do
  printf "d$a/e$b/f%s\n" $(seq 0 99); done; done | xargs touch)
"$io" size "$tree" >/dev/null; du -sB1 "$tree" >/dev/null
ours=$(median_ms "$io" size "$tree")
du_ms=$(median_ms du -sB1 "$tree")
printf '%-28s %9s ms  %8s KB\n' "emberpot size" "$ours" "$(peak_kb "$io" size "$tree")"
printf '%-28s %9s ms  %8s KB\n' "du -sB1" "$du_ms" "$(peak_kb du -sB1 "$tree")"
if command -v gdu >/dev/null; then
  gdu_ms=$(median_ms gdu -n -p -s "$tree")
  printf '%-28s %9s ms  %8s KB\n' "gdu -nps" "$gdu_ms" "$(peak_kb gdu -n -p -s "$tree")"
  echo "ratio du/emberpot: $(ratio "$du_ms" "$ours")   gdu/emberpot: $(ratio "$gdu_ms" "$ours")"
else
  echo "ratio du/emberpot: $(ratio "$du_ms" "$ours")   (gdu not installed)"
fi

echo
echo "== 5,000 small files to the Bin (one invocation each, median of $runs runs) =="
# Batches are made inside $(…) subshells, so names are made unique with mktemp, not a counter.
make_batch() {
  batch=$(mktemp -d "$work/batch-XXXXXX")
  local tag=${batch##*-}
  (cd "$batch" && seq 0 4999 | sed "s/^/${tag}f/; s/$/.txt/" | xargs touch)
}
time_trash() {
  local label=$1; shift
  local times=()
  for _ in $(seq "$runs"); do
    make_batch
    local t0; t0=$(now)
    "$@" "$batch"/* >/dev/null 2>&1 || true
    local t1; t1=$(now)
    if [ -n "$(ls -A "$batch")" ]; then echo "$label left files behind" >&2; fi
    times+=($(( (t1 - t0) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}
ours=$(time_trash emberpot "$io" trash)
floor_ms=$(time_trash floor "$floor" "$HOME/.local/share/Trash")
printf '%-28s %9s ms\n' "emberpot (bin mode)" "$ours"
printf '%-28s %9s ms\n' "C floor (O_EXCL + rename)" "$floor_ms"
if command -v gio >/dev/null; then
  gio_ms=$(time_trash gio gio trash)
  printf '%-28s %9s ms\n' "gio trash" "$gio_ms"
fi
if command -v trash-put >/dev/null; then
  tp_ms=$(time_trash trash-put trash-put)
  printf '%-28s %9s ms\n' "trash-put" "$tp_ms"
fi
echo "ratio emberpot/floor: $(ratio "$ours" "$floor_ms")"
[ -n "${gio_ms:-}" ] && echo "ratio gio/emberpot: $(ratio "$gio_ms" "$ours")"
[ -n "${tp_ms:-}" ] && echo "ratio trash-put/emberpot: $(ratio "$tp_ms" "$ours")"
exit 0
