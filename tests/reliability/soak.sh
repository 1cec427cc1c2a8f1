#!/bin/sh
# Soak: long autoplay runs and lose-and-replay cycles under AddressSanitizer and
# UndefinedBehaviorSanitizer, failing on any error or warning line, any sanitizer report,
# a run that does not end with status 0, or memory that grows with the levels played
# (fitted over the whole run, more than SOAK_KB_PER_LEVEL, default 4 KB, a level).
# Usage: tests/reliability/soak.sh [simulated seconds of autoplay, default 3600]
#        [lose-and-replay cycles, default 20] [build directory, default build/debug]
# Needs the debug preset's build (cmake --preset debug && cmake --build --preset debug).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-3600}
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
# Runs the game with the given arguments, sampling its resident size every half second;
# prints the peak in KB and the exit status. Each sample goes to $work/NAME.samples as
# "levels-ended resident-KB", the levels counted from publisher.jsonl as they end.
run_sampled() { # name args...
  name=$1
  shift
  "$game" --headless --data-dir "$work/$name-data" --report "$work/$name.json" "$@" >"$work/$name.log" 2>&1 &
  pid=$!
  peak=0
  : >"$work/$name.samples"
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null || true)
    if [ -n "$rss" ]; then
      [ "$rss" -gt "$peak" ] && peak=$rss
      ended=$(grep -cE '"event":"level_(completed|failed)"' "$work/$name-data/publisher.jsonl" 2>/dev/null || true)
      echo "${ended:-0} $rss" >>"$work/$name.samples"
    fi
    sleep 0.5
  done
  status=0
  wait "$pid" || status=$?
  echo "$peak $status"
}

# One long autoplay run. The resident size is fitted against the levels ended by least
# squares over every sample after the first fifth of the levels (start-up, the first
# instances of every template and the sanitizer's quarantine filling up): the slope is
# what each level leaves behind, and its standard error says how finely the run resolves
# it. A run too short to resolve the threshold fails rather than pass on noise.
set -- $(run_sampled long --autoplay --seconds "$seconds" --seed 3)
long_peak=$1
check_run long "$2"
levels=$(($(value "$work/long.json" levels_won) + $(value "$work/long.json" levels_lost)))
[ "$levels" -ge 20 ] || fail "the run played only $levels levels: too few to fit (give more seconds)"
set -- $(awk -v from=$((levels / 5)) '
  $1 >= from { n++; sx += $1; sy += $2; sxx += $1 * $1; sxy += $1 * $2; sum[n] = $1; val[n] = $2 }
  END {
    d = n * sxx - sx * sx
    if (n < 10 || d <= 0) { print "0 0 0"; exit }
    b = (n * sxy - sx * sy) / d; a = (sy - b * sx) / n
    for (i = 1; i <= n; i++) { r = val[i] - a - b * sum[i]; ss += r * r }
    se = sqrt(ss / (n - 2) / (sxx - sx * sx / n))
    printf "%.2f %.2f %d\n", b, se, n
  }' "$work/long.samples")
slope=$1
error=$2
samples=$3
echo "soak: autoplay ${seconds} s: $levels levels, peak resident ${long_peak} KB; fitted growth $slope KB a level" \
  "(standard error $error, $samples samples)"
[ "$samples" -ge 10 ] || fail "too few samples to fit the growth ($samples)"
# The fit must resolve the threshold: a slope of 4 KB a level stands out at 3 standard errors.
awk -v se="$error" -v limit="$threshold" 'BEGIN { exit !(3 * se < limit) }' ||
  fail "the growth cannot be resolved to $threshold KB a level (standard error $error): give more seconds"
awk -v b="$slope" -v limit="$threshold" 'BEGIN { exit !(b <= limit) }' ||
  fail "memory grows by $slope KB a level (standard error $error), over $threshold KB"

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
