#!/bin/sh
# Durability: kills an autoplay run with SIGKILL at random moments, again and again, in
# one data directory, and checks after every kill that nothing the game reported was lost:
#   - a relaunch opens the preferences without a warning or an error (no damaged file);
#   - every line of publisher.jsonl is a complete record (a torn last line is moved aside
#     by the relaunch, never glued to the next record);
#   - the level the relaunch starts at is never below the last level whose completion
#     the log holds, and never below the level of the relaunch before.
# Usage: tests/reliability/durability.sh [kills, default 100] [build directory, default
# build/release]. Needs a Release build (cmake --preset release && cmake --build --preset
# release). Prints one line per 50 kills and a summary; exits 1 at the first failure,
# leaving the data directory for a look.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
kills=${1:-100}
build=${2:-$root/build/release}
game="$build/src/flingkeep"
content="$root/content"
[ -x "$game" ] || { echo "durability: no program at $game (build the release preset first)" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/flingkeep-durability.XXXXXX")
data="$work/data"
record='^\{"event":"(initialized|level_started|level_failed|level_completed)"(,"level":[0-9]+,"time":[-+0-9.eE]+)?\}$'
fail() {
  echo "durability: kill $1: $2 (data directory kept in $data)" >&2
  exit 1
}
# A number from the report's "key": value (null when absent).
report_value() {
  sed -n "s/.*\"$1\": *\([^,}]*\).*/\1/p" "$work/report.json" | head -n 1
}
start=$(date +%s)
previous=0
i=1
while [ "$i" -le "$kills" ]; do
  # 0.05 to 3 s of play: long enough for a few levels, short enough to catch saves.
  delay=$(awk -v seed="$i$$" 'BEGIN { srand(seed); printf "%.3f", 0.05 + rand() * 2.95 }')
  "$game" --headless --autoplay --seconds 100000 --seed "$i" --data-dir "$data" --content "$content" \
    >/dev/null 2>&1 &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  rm -f "$work/report.json"
  if ! "$game" --headless --frames 60 --data-dir "$data" --content "$content" --report "$work/report.json" \
      >"$work/relaunch.log" 2>&1; then
    fail "$i" "the relaunch failed: $(tail -n 3 "$work/relaunch.log")"
  fi
  # A torn last line moved aside is the one warning allowed (a crash mid-write may leave one).
  if grep -E '^\[(warning|error)\]' "$work/relaunch.log" | grep -qv 'its last line was incomplete'; then
    fail "$i" "the relaunch warned: $(grep -E '^\[(warning|error)\]' "$work/relaunch.log" | head -n 2)"
  fi
  if grep -Evq "$record" "$data/publisher.jsonl"; then
    fail "$i" "publisher.jsonl holds a line that is not a record: $(grep -Ev "$record" "$data/publisher.jsonl" | head -n 1)"
  fi
  level=$(report_value level_index)
  case "$level" in '' | null | *[!0-9]*) fail "$i" "the relaunch reports no level index ($level)" ;; esac
  won=$(sed -n 's/^{"event":"level_completed","level":\([0-9]*\),.*/\1/p' "$data/publisher.jsonl" | sort -n | tail -n 1)
  won=${won:-0}
  # Winning level N (one-based) stores index N before the completion is reported.
  [ "$level" -ge "$won" ] || fail "$i" "the stored level index $level is below the last published win, level $won"
  [ "$level" -ge "$previous" ] || fail "$i" "the stored level index went down from $previous to $level"
  previous=$level
  if [ $((i % 50)) -eq 0 ] || [ "$i" -eq "$kills" ]; then
    echo "durability: $i kills, stored level index $level, last published win level $won, $(($(date +%s) - start)) s"
  fi
  i=$((i + 1))
done
torn=$(find "$data" -name 'publisher.jsonl.torn-*' | wc -l)
echo "durability: passed $kills kills in $(($(date +%s) - start)) s; $torn torn last lines moved aside"
rm -rf "$work"
