#!/bin/sh
# Soak: long autoplay runs and lose-and-replay cycles under AddressSanitizer and
# UndefinedBehaviorSanitizer, failing on any error or warning line, any sanitizer report,
# a run that does not end with status 0, or memory that grows with the levels played.
# Usage: tests/reliability/soak.sh [simulated seconds of autoplay, default 3600]
#        [lose-and-replay cycles, default 20] [build directory, default build/debug]
# Needs the debug preset's build (cmake --preset debug && cmake --build --preset debug).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-3600}
cycles=${2:-20}
build=${3:-$root/build/debug}
game="$build/src/flingkeep"
[ -x "$game" ] || { echo "soak: no program at $game (build the debug preset first)" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/flingkeep-soak.XXXXXX")
# A small quarantine keeps the resident size a measure of what the game holds.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=8:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
fail() {
  echo "soak: $1 (files kept in $work)" >&2
  exit 1
}
value() { sed -n "s/.*\"$2\": *\([^,}]*\).*/\1/p" "$1" | head -n 1; }
check_run() { # name status
  [ "$2" -eq 0 ] || fail "$1: exit status $2: $(tail -n 5 "$work/$1.log")"
  ! grep -q 'Sanitizer' "$work/$1.log" || fail "$1: sanitizer report: $(grep -m 3 'Sanitizer' "$work/$1.log")"
  grep -q '"errors": *\[\]' "$work/$1.json" || fail "$1: errors: $(value "$work/$1.json" errors)"
  grep -q '"warnings": *\[\]' "$work/$1.json" || fail "$1: warnings: $(value "$work/$1.json" warnings)"
}
# Runs the game with the given arguments, sampling its resident size; prints the peak in KB.
run_sampled() { # name args...
  name=$1
  shift
  "$game" --headless --data-dir "$work/$name-data" --report "$work/$name.json" "$@" >"$work/$name.log" 2>&1 &
  pid=$!
  peak=0
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && [ "$rss" -gt "$peak" ] && peak=$rss
    sleep 0.5
  done
  status=0
  wait "$pid" || status=$?
  echo "$peak $status"
}

# Autoplay, half as long and as long: the difference in resident size over the difference
# in levels played is what each level leaves behind.
set -- $(run_sampled short --autoplay --seconds $((seconds / 2)) --seed 3)
short_peak=$1
check_run short "$2"
set -- $(run_sampled long --autoplay --seconds "$seconds" --seed 3)
long_peak=$1
check_run long "$2"
short_levels=$(($(value "$work/short.json" levels_won) + $(value "$work/short.json" levels_lost)))
long_levels=$(($(value "$work/long.json" levels_won) + $(value "$work/long.json" levels_lost)))
[ "$long_levels" -gt "$short_levels" ] || fail "the longer run played no more levels ($short_levels, $long_levels)"
per_level=$(((long_peak - short_peak) / (long_levels - short_levels)))
echo "soak: autoplay ${seconds} s: $long_levels levels; resident ${short_peak} KB -> ${long_peak} KB, ${per_level} KB a level"
[ "$per_level" -le 16 ] || fail "memory grows by $per_level KB a level"

# Lose and replay: a touch starts each level, nobody defends, replay is pressed after the
# loss (one cycle every 120 s of play).
period=7200
events=""
invokes=""
i=0
while [ "$i" -lt "$cycles" ]; do
  start=$((40 + i * period))
  events="$events{\"frame\": $start, \"type\": \"down\", \"x\": 270, \"y\": 300}, {\"frame\": $((start + 4)), \"type\": \"up\", \"x\": 270, \"y\": 300}, "
  invokes="$invokes --invoke UIController.OnReplayBtnClick@$((start + period - 40))"
  i=$((i + 1))
done
echo "{\"events\": [${events%, }]}" >"$work/replay-script.json"
# shellcheck disable=SC2086
set -- $(run_sampled replay --frames $((cycles * period)) --input-script "$work/replay-script.json" $invokes)
check_run replay "$2"
lost=$(value "$work/replay.json" levels_lost)
[ "$lost" -ge "$cycles" ] || fail "lose-and-replay: $lost levels lost in $cycles cycles"
echo "soak: $cycles lose-and-replay cycles: $lost levels lost, peak resident $1 KB"
echo "soak: passed"
rm -rf "$work"
