#!/bin/sh
# Durability: kills an autoplay run with SIGKILL at random moments, again and again, in
# one data directory, and checks after every kill that nothing the game reported was lost:
#   - a relaunch opens the preferences without a warning or an error (no damaged file);
#   - every line of publisher.jsonl and analytics.jsonl is a complete record (a torn last
#     line is moved aside by the relaunch, never glued to the next record);
#   - the level the relaunch starts at is never below the last level whose completion
#     the log holds (but for the full-disk runs below), and never below the level of the
#     relaunch before;
#   - the coins are saved as they change: when the stored level rose by two, the stored
#     coins changed too (a game saving them only at a clean exit never changes them here);
#   - the analytics totals hold: the session count rises by one for the relaunch and by at
#     most one more for the run that was killed, and the in-game time never goes down.
# Then the same on a full disk: a small file system of its own when run as root (tmpfs)
# filled to a random few KB short, else a limit on the size of every file the game writes
# (ulimit -f, and prlimit to lift it). The game plays on the full disk for a few seconds,
# then with room again, and is killed; the same checks run (a record cut short by the full
# disk must not be glued to the next one written once there is room).
# Usage: tests/reliability/durability.sh [kills, default 100] [build directory, default
# build/release] [full-disk rounds, default kills / 5]. Needs a Release build (cmake
# --preset release && cmake --build --preset release). Prints one line per 50 kills and a
# summary; exits 1 at the first failure, leaving the data directory for a look.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
kills=${1:-100}
build=${2:-$root/build/release}
rounds=${3:-$((kills / 5))}
game="$build/src/flingkeep"
content="$root/content"
[ -x "$game" ] || { echo "durability: no program at $game (build the release preset first)" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/flingkeep-durability.XXXXXX")
data="$work/data"
record='^\{"event":"(initialized|level_started|level_failed|level_completed)"(,"level":[0-9]+,"time":[-+0-9.eE]+)?\}$'
mounted=""
cleanup() {
  if [ -n "$mounted" ]; then umount "$mounted" 2>/dev/null || true; fi
}
trap cleanup EXIT
fail() {
  kept=$data
  if [ -n "$mounted" ]; then
    # Off the small file system, which goes at exit.
    rm -f "$data"
    cp -a "$mounted/data" "$work/data"
    kept="$work/data"
  fi
  echo "durability: $1: $2 (data directory kept in $kept)" >&2
  exit 1
}
# A number from the report's "key": value (null when absent).
report_value() {
  sed -n "s/.*\"$1\": *\([^,}]*\).*/\1/p" "$work/report.json" | head -n 1
}
whole() { # name value: fails unless the value is a whole number
  case "$2" in '' | null | *[!0-9]*) fail "$step" "the relaunch reports no $1 ($2)" ;; esac
}
# A random number from 0 to $2 - 1, from the seed $1.
random() { awk -v seed="$1" -v n="$2" 'BEGIN { srand(seed); printf "%d", rand() * n }'; }

previous=0
full=no
previous_coins=""
coins_level=0
previous_sessions=""
previous_time=0
# Relaunches the game for 60 frames in $data and checks everything above; $step names the
# kill in the messages.
check_relaunch() {
  rm -f "$work/report.json"
  if ! "$game" --headless --frames 60 --data-dir "$data" --content "$content" --report "$work/report.json" \
      >"$work/relaunch.log" 2>&1; then
    fail "$step" "the relaunch failed: $(tail -n 3 "$work/relaunch.log")"
  fi
  # A torn last line moved aside is the one warning allowed (a crash mid-write may leave one).
  if grep -E '^\[(warning|error)\]' "$work/relaunch.log" | grep -qv 'its last line was incomplete'; then
    fail "$step" "the relaunch warned: $(grep -E '^\[(warning|error)\]' "$work/relaunch.log" | head -n 2)"
  fi
  if grep -Evq "$record" "$data/publisher.jsonl"; then
    fail "$step" "publisher.jsonl holds a line that is not a record: $(grep -Ev "$record" "$data/publisher.jsonl" | head -n 1)"
  fi
  # An analytics record is an object of values and of objects of values: a record glued to
  # the part of another opens a brace where no value may.
  analytics='^\{"[^{}]*(\{[^{}]*\}[^{}]*)*\}$'
  if [ -f "$data/analytics.jsonl" ] && grep -Evq "$analytics" "$data/analytics.jsonl"; then
    fail "$step" "analytics.jsonl holds a line that is not a record: $(grep -Ev "$analytics" "$data/analytics.jsonl" | head -c 300)"
  fi
  level=$(report_value level_index)
  whole "level index" "$level"
  won=$(sed -n 's/^{"event":"level_completed","level":\([0-9]*\),.*/\1/p' "$data/publisher.jsonl" | sort -n | tail -n 1)
  won=${won:-0}
  # Winning level N (one-based) stores index N before the completion is reported. On a
  # full disk the store may fail to save a win that the smaller publisher record still
  # took (the store keeps it for its next save, which the kill may forestall).
  if [ "$full" = no ] && [ "$level" -lt "$won" ]; then
    fail "$step" "the stored level index $level is below the last published win, level $won"
  fi
  [ "$level" -ge "$previous" ] || fail "$step" "the stored level index went down from $previous to $level"
  coins=$(report_value coins)
  whole coins "$coins"
  # The coins of a won level may still be flying to the counter when the win is saved, so
  # one win without new coins can be a kill at that moment; two cannot.
  if [ -z "$previous_coins" ] || [ "$coins" -ne "$previous_coins" ]; then
    coins_level=$level
  elif [ $((level - coins_level)) -ge 2 ]; then
    fail "$step" "the stored level rose from $coins_level to $level but the stored coins stayed at $coins"
  fi
  sessions=$(report_value sessions_played)
  whole "session count" "$sessions"
  if [ -n "$previous_sessions" ] &&
    { [ "$sessions" -le "$previous_sessions" ] || [ "$sessions" -gt $((previous_sessions + 2)) ]; }; then
    fail "$step" "the session count went from $previous_sessions to $sessions over one killed run and a relaunch"
  fi
  seconds=$(report_value in_game_seconds)
  whole "in-game time" "$seconds"
  [ "$seconds" -ge "$previous_time" ] || fail "$step" "the in-game time went down from $previous_time to $seconds s"
  previous=$level
  previous_coins=$coins
  previous_sessions=$sessions
  previous_time=$seconds
}

# Plays $data with autoplay and kills it after $1 seconds.
play_and_kill() { # delay seed
  "$game" --headless --autoplay --seconds 100000 --seed "$2" --data-dir "$data" --content "$content" \
    >/dev/null 2>&1 &
  pid=$!
  sleep "$1"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Plays $data with autoplay on a full disk for $1 seconds, then with room again for $2
# seconds, then kills it. Without a file system of its own, the disk is full for each
# file that would grow past $4 blocks of 512 bytes (a file size limit, lifted later).
play_on_a_full_disk() { # full-seconds free-seconds seed limit
  if [ -n "$mounted" ]; then
    "$game" --headless --autoplay --seconds 100000 --seed "$3" --data-dir "$data" --content "$content" \
      >/dev/null 2>&1 &
  else
    # Writes past the limit fail with EFBIG (as on a full disk) instead of a signal.
    sh -c "ulimit -S -f $4; trap '' XFSZ; exec \"\$0\" \"\$@\"" "$game" --headless --autoplay --seconds 100000 \
      --seed "$3" --data-dir "$data" --content "$content" >/dev/null 2>&1 &
  fi
  pid=$!
  sleep "$1"
  if [ -n "$mounted" ]; then
    rm -f "$mounted/filler"
  else
    prlimit --pid "$pid" --fsize=unlimited 2>/dev/null || true
  fi
  sleep "$2"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

start=$(date +%s)
i=1
while [ "$i" -le "$kills" ]; do
  step="kill $i"
  # 0.05 to 3 s of play: long enough for a few levels, short enough to catch saves.
  delay=$(awk -v seed="$i$$" 'BEGIN { srand(seed); printf "%.3f", 0.05 + rand() * 2.95 }')
  play_and_kill "$delay" "$i"
  check_relaunch
  if [ $((i % 50)) -eq 0 ] || [ "$i" -eq "$kills" ]; then
    echo "durability: $i kills, stored level index $level, last published win level $won, coins $coins," \
      "$sessions sessions, $seconds s in game, $(($(date +%s) - start)) s"
  fi
  i=$((i + 1))
done

# The full disk: a tmpfs of its own as root, else a limit on the size of each file.
how="a file size limit"
if [ "$(id -u)" -eq 0 ] && mkdir -p "$work/disk" && mount -t tmpfs -o size=4m tmpfs "$work/disk" 2>/dev/null; then
  mounted="$work/disk"
  how="a full tmpfs"
  cp -a "$data" "$work/disk/data"
  rm -rf "$data"
  ln -s "$work/disk/data" "$data"
fi
full=yes
torn_before=$(find "$work" -name '*.jsonl.torn-*' 2>/dev/null | wc -l)
r=1
while [ "$r" -le "$rounds" ]; do
  step="full disk $r"
  seed=$((kills + r))
  full_for=$(awk -v seed="$seed$$" 'BEGIN { srand(seed); printf "%.3f", 1 + rand() * 3 }')
  free_for=$(awk -v seed="$seed$$" 'BEGIN { srand(seed + 1); printf "%.3f", 0.5 + rand() * 1.5 }')
  limit=0
  if [ -n "$mounted" ]; then
    # Fill the disk to a random 0 to 8 KB short: the game meets it within seconds.
    rm -f "$mounted/filler"
    free=$(df -k "$mounted" | awk 'NR == 2 { print $4 }')
    dd if=/dev/zero of="$mounted/filler" bs=1024 count=$((free - $(random "$seed" 8))) 2>/dev/null || true
  else
    # Every file may grow a random few bytes past the largest the data directory holds now.
    largest=$(find "$data/" -type f -exec wc -c {} + | awk '$2 != "total" && $1 > m { m = $1 } END { print m + 0 }')
    limit=$(((largest + 511) / 512 + $(random "$seed" 3)))
  fi
  play_on_a_full_disk "$full_for" "$free_for" "$seed" "$limit"
  check_relaunch
  r=$((r + 1))
done
torn=$(find "$work" -name '*.jsonl.torn-*' 2>/dev/null | wc -l)
echo "durability: passed $kills kills and $rounds full-disk runs ($how) in $(($(date +%s) - start)) s;" \
  "$torn torn last lines moved aside ($((torn - torn_before)) on the full disk)"
cleanup
mounted=""
rm -rf "$work"
