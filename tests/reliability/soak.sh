#!/bin/sh
# Soak: long autoplay runs and lose-and-replay cycles under AddressSanitizer and
# UndefinedBehaviorSanitizer, failing on any error or warning line, any sanitizer report,
# a run that does not end with status 0, or memory that grows with the levels played
# (the heap fitted against the levels over six runs, more than SOAK_KB_PER_LEVEL, default
# 4 KB, a level). Any build with a heap_bytes report fits (a Release build runs faster;
# only the debug preset's has the sanitizers).
# Usage: tests/reliability/soak.sh [simulated seconds of the longest autoplay run, default 14400]
#        [lose-and-replay cycles, default 20] [build directory, default build/debug]
# Needs the debug preset's build (cmake --preset debug && cmake --build --preset debug).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-14400}
# The most a level may leave behind, in KB (a leak of 8 KB a level is found).
threshold=${SOAK_KB_PER_LEVEL:-4}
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
# Runs the game with the given arguments, sampling its resident size; prints the peak in KB
# and the exit status.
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

# Autoplay runs of 1/6, 2/6, ... 6/6 of the seconds with one seed (each the start of the
# next): the heap the game holds as each run ends (heap_bytes in its report, counted by the
# allocator, so exact where the resident size jumps as the sanitizer returns memory) is
# fitted against the levels it played, by least squares. The slope is what each level
# leaves behind; its standard error says how finely the runs resolve it, and runs too short
# to resolve the threshold fail rather than pass on noise.
: >"$work/growth"
k=1
while [ "$k" -le 6 ]; do
  set -- $(run_sampled "run$k" --autoplay --seconds $((seconds * k / 6)) --seed 3)
  check_run "run$k" "$2"
  levels=$(($(value "$work/run$k.json" levels_won) + $(value "$work/run$k.json" levels_lost)))
  echo "$levels $(value "$work/run$k.json" heap_bytes) $1" >>"$work/growth"
  k=$((k + 1))
done
set -- $(awk '
  { n++; x[n] = $1; y[n] = $2 / 1024; sx += x[n]; sy += y[n]; sxx += x[n] * x[n]; sxy += x[n] * y[n] }
  END {
    d = n * sxx - sx * sx
    if (d <= 0) { print "0 0 0 0"; exit }
    b = (n * sxy - sx * sy) / d; a = (sy - b * sx) / n
    for (i = 1; i <= n; i++) { r = y[i] - a - b * x[i]; ss += r * r }
    printf "%.2f %.2f %d %d\n", b, sqrt(ss / (n - 2) / (sxx - sx * sx / n)), x[1], x[n]
  }' "$work/growth")
slope=$1
error=$2
echo "soak: autoplay up to ${seconds} s: $3 to $4 levels; heap grows $slope KB a level (standard error $error);" \
  "peak resident $(awk '{ print $3 }' "$work/growth" | sort -n | tail -n 1) KB"
[ "$4" -gt "$3" ] || fail "the longer runs played no more levels ($3, $4)"
awk -v se="$error" -v limit="$threshold" 'BEGIN { exit !(3 * se < limit) }' ||
  fail "the growth cannot be resolved to $threshold KB a level (standard error $error KB): give more seconds"
awk -v b="$slope" -v limit="$threshold" 'BEGIN { exit !(b <= limit) }' ||
  fail "memory grows by $slope KB a level (standard error $error KB), over $threshold KB"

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
