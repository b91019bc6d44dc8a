# SPDX-License-Identifier: MIT
# framePacing_test.sh -- SKARVION_MAX_FPS: at most 60 frames a second by default, none with 0,
# the rate asked for otherwise, and an invalid value named once and taken as 60. The game runs
# on a private small X server and without the asteroid's model (the field then draws nothing),
# so that its unpaced frames come well above 60 on llvmpipe; the frame log gives the intervals.
source "$(dirname "$0")/lib.sh"

xvfb_pid=""
stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
}
trap 'cleanup; stop_xvfb' EXIT

Xvfb -displayfd 3 -screen 0 320x240x24 -nolisten tcp 3>"$E2E_WORK/display" 2>/dev/null &
xvfb_pid=$!
display_named() { [ -s "$E2E_WORK/display" ]; }
wait_for 30 "a private X server" display_named
export DISPLAY=":$(head -1 "$E2E_WORK/display")"

folder=$(game_folder)
rm -f "$folder/Models/Asteroid_1.3ds" # said once in a (stubbed) message box; the field is empty
logged_frames() { awk '!/^#/ && $3 == 0 { n++ } END { exit !(n >= 150) }' "$1" 2>/dev/null; }

# run_flight NAME [VARIABLE=VALUE...]: the game flies (Enter in the menu, on no item, starts the
# flight) for 150 logged frames of flight, then Escape. In flight, not in the menu: on a display
# this small the whole menu shows scaled down, and its text alone holds llvmpipe near 60 frames.
run_flight() {
    local name=$1 log="$E2E_WORK/$1.log"
    shift
    (cd "$folder" && exec env "$@" SKARVION_FRAME_LOG="$log" "$SKARVION_BUILD/skarvion" \
        >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr") &
    GAME_PID=$!
    wait_for 60 "a window named Skarvion ($name)" has_game_window
    wait_for 60 "the menu's frames ($name)" menu_frame_in "$log"
    press Return
    wait_for 60 "150 frames of flight in the log ($name)" logged_frames "$log"
    press Escape
    wait_game_exit 30
    [ "$GAME_STATUS" = 0 ] || fail "the game ($name) ended with status $GAME_STATUS"
}

# The median frame rate of the logged frames of flight, the first 20 left out.
median_fps() {
    awk '!/^#/ && $3 == 0 { if (++n > 20) print $2 }' "$1" | sort -g |
        awk '{ v[NR] = $1 } END { m = v[int((NR + 1) / 2)]; if (m > 0) printf "%.0f\n", 1 / m; else print 0 }'
}

# rate CAP FLOOR NAME [VARIABLE=VALUE...]: sets RATE to the median rate of a run, running again
# (three runs at most) while it stays under FLOOR: a burst of load elsewhere slows a run, never
# speeds it up, so the cap holds for every run but the floor only for the fastest.
RATE=0
rate() {
    local cap=$1 floor=$2 name=$3 got
    shift 3
    RATE=0
    for _ in 1 2 3; do
        run_flight "$name" "$@"
        got=$(median_fps "$E2E_WORK/$name.log")
        [ "$got" -le "$cap" ] || { RATE=$got; return; }
        [ "$got" -gt "$RATE" ] && RATE=$got
        [ "$RATE" -lt "$floor" ] || break
    done
}

rate 64 40 default
paced=$RATE
[ "$paced" -le 64 ] || fail "by default the frames came at $paced a second, not at most 60"
[ "$paced" -ge 40 ] || fail "by default the frames came at only $paced a second"

rate 100000 71 unpaced SKARVION_MAX_FPS=0
free=$RATE
[ "$free" -gt 70 ] || fail "with SKARVION_MAX_FPS=0 the frames came at $free a second (paced: $paced)"

rate 32 20 thirty SKARVION_MAX_FPS=30
thirty=$RATE
[ "$thirty" -le 32 ] && [ "$thirty" -ge 20 ] ||
    fail "with SKARVION_MAX_FPS=30 the frames came at $thirty a second"

run_flight invalid SKARVION_MAX_FPS=fast
said=$(grep -c 'SKARVION_MAX_FPS="fast" is not a whole number' "$E2E_WORK/stderr" || true)
[ "$said" = 1 ] || fail "the invalid value was named $said times: $(cat "$E2E_WORK/stderr")"
invalid=$(median_fps "$E2E_WORK/invalid.log")
[ "$invalid" -le 64 ] || fail "with an invalid value the frames came at $invalid a second"

echo "frame pacing test passed: default $paced, unpaced $free, 30 asked $thirty, invalid $invalid"
