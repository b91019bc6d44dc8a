#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# frameRun.sh -- one measured run of the real game and of the floor program on the same X server
# and window size: the game is started with its frame log, OK is clicked, the craft flies into
# the field at a steady throttle firing both guns, and after FRAMES frames of flight Escape ends
# it; then the floor program replays the views the game logged. Prints one line:
#   game-mean-ms game-p99-ms floor-mean-ms floor-p99-ms flight-frames renderer...
# Usage: frameRun.sh BUILD_DIR WORK_DIR [FRAMES]   (DISPLAY must name the X server)
set -euo pipefail
build=$1
work=$2
frames=${3:-1500}
warmup=100 # flight frames left out of the figures at the start of each run
: "${DISPLAY:?frameRun.sh needs an X server}"

mkdir -p "$work"
game_log="$work/game.log"
floor_log="$work/floor.log"
rm -f "$game_log" "$floor_log"

# A stand-in for xmessage, so a message box never holds the run up.
mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xmessage"
chmod +x "$work/bin/xmessage"
export PATH="$work/bin:$PATH"

game_pid=""
stop_game() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
}
trap stop_game EXIT

lines() { awk '!/^#/ { n++ } END { print n + 0 }' "$1" 2>/dev/null || echo 0; }
flight_lines() { awk '!/^#/ && $3 == 0 { n++ } END { print n + 0 }' "$1" 2>/dev/null || echo 0; }
wait_until() { # SECONDS COMMAND...: polls until COMMAND succeeds
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt "$deadline" ] || { echo "frameRun.sh: timed out: $*" >&2; exit 1; }
        sleep 0.1
    done
}
menu_drawn() { [ "$(lines "$game_log")" -gt 30 ]; }
flown_enough() { [ "$(flight_lines "$game_log")" -ge "$frames" ]; }

read -r width height < <(xdpyinfo | awk '/dimensions:/ {split($2, s, "x"); print s[1], s[2]; exit}')

(cd "$build/game" && SKARVION_FRAME_LOG="$game_log" exec "$build/skarvion" \
    >"$work/game.stdout" 2>"$work/game.stderr") &
game_pid=$!
wait_until 60 menu_drawn

# OK (window row 725, column 640), then the cursor to the middle: no turning.
xdotool mousemove 640 725 click 1
xdotool mousemove $((width / 2)) $((height / 2))
window=$(xdotool search --onlyvisible --name '^Skarvion$' 2>/dev/null | head -1 || true)
[ -z "$window" ] || xdotool windowfocus "$window" 2>/dev/null || true
xdotool key --delay 20 w w w w w
# Both guns, a pair of shots each, as fast as the craft's energy allows, until enough frames.
until flown_enough; do
    xdotool click 1 click 3
    sleep 0.05
    kill -0 "$game_pid" 2>/dev/null || { echo "frameRun.sh: the game ended early" >&2; exit 1; }
done
xdotool key Escape
wait "$game_pid" || true
game_pid=""

(cd "$build/game" && "$build/bench/skarvion-floor" "$game_log" "$floor_log" \
    >"$work/floor.stdout" 2>"$work/floor.stderr")

# mean and 99th percentile, in milliseconds, of the intervals of flight frames past the warm-up
figures() {
    awk -v warmup="$warmup" '!/^#/ && $3 == 0 { if (++n > warmup) print $2 * 1000 }' "$1" |
        sort -g | awk '{ v[NR] = $1; s += $1 } END {
            if (NR == 0) { print "nan nan"; exit }
            i = int(NR * 0.99 + 0.999999); if (i > NR) i = NR; if (i < 1) i = 1
            printf "%.3f %.3f\n", s / NR, v[i] }'
}
renderer=$(awk '/^# renderer / { sub(/^# renderer /, ""); print; exit }' "$floor_log")
echo "$(figures "$game_log") $(figures "$floor_log") $(flight_lines "$game_log") $renderer"
