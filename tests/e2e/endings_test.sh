# SPDX-License-Identifier: MIT
# endings_test.sh -- SIGTERM, SIGINT and SIGHUP in flight end the game as Escape does (the event
# log's last line its "quit", the frame log on a whole line) with status 128 + the signal; on a
# "full disk" (a file-size limit) both logs end on a whole line, each says so once, and the game
# plays on to its Escape.
source "$(dirname "$0")/lib.sh"

folder=$(game_folder)
events="$E2E_WORK/events.log"
frames="$E2E_WORK/frames.log"

# fly [LIMIT]: starts the game with both logs, under a file-size limit of LIMIT KB (bash's blocks)
# with SIGXFSZ ignored when given, and takes it into flight. A shell's background job has SIGINT
# ignored, which the game keeps: env resets it.
fly() {
    rm -f "$events" "$frames"
    : >"$E2E_WORK/stdout"
    : >"$E2E_WORK/stderr"
    (cd "$folder" && SKARVION_EVENT_LOG=$events SKARVION_FRAME_LOG=$frames exec bash -c \
        'trap "" XFSZ; [ -z "$1" ] || ulimit -f "$1"; shift; exec "$@"' limited "${1:-}" \
        env --default-signal=INT,HUP,TERM "$SKARVION_BUILD/skarvion" \
        >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr") &
    GAME_PID=$!
    wait_for 60 "a window named Skarvion" has_game_window
    wait_for 60 "the menu" grep -q '"start"' "$events"
    wait_for 60 "the menu's frames" grep -q '^[0-9.]* [0-9.]* 1 ' "$frames"
    xdotool mousemove 640 725 click 1 # OK
    wait_for 60 "the flight" grep -q '"flight"' "$events"
}

# ends_whole FILE: FILE is not empty and its last byte is a newline.
ends_whole() { [ -s "$1" ] && [ "$(tail -c 1 "$1" | od -An -c | tr -d ' ')" = '\n' ]; }

for signal in TERM INT HUP; do
    fly
    number=$(kill -l "$signal")
    kill "-$signal" "$GAME_PID"
    wait_game_exit 30
    [ "$GAME_STATUS" = $((128 + number)) ] ||
        fail "SIG$signal: exit status $GAME_STATUS, expected $((128 + number))"
    [ "$(tail -n 1 "$events" | grep -c '"event":"quit"')" = 1 ] ||
        fail "SIG$signal: the event log ends with $(tail -n 1 "$events")"
    ends_whole "$frames" || fail "SIG$signal: the frame log ends mid-line"
    awk '!/^#/ && $3 == 0 { n++ } END { exit !(n > 0) }' "$frames" ||
        fail "SIG$signal: no flight frame in the frame log"
    echo "ok: SIG$signal"
done

# 64 KB, which the frame log fills in a few seconds of flight, the event log never.
# Once the frame log has stopped, the game plays on: it fires (events past the frame log's end)
# and Escape ends it.
fly 64
wait_for 60 "the frame log's end" stderr_has "Skarvion: the frame log $frames stopped at its last whole line"
xdotool click 1
wait_for 30 "a shot in the event log" grep -q '"fire"' "$events"
game_running || fail "full disk: the game ended"
press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "full disk: exit status $GAME_STATUS"
ends_whole "$frames" || fail "full disk: the frame log ends mid-line"
[ "$(stat -c %s "$frames")" -le 65536 ] || fail "full disk: the frame log passed the limit"
[ "$(grep -c "stopped at its last whole line" "$E2E_WORK/stderr")" = 1 ] ||
    fail "full disk: not one line for the stopped log"
[ "$(tail -n 1 "$events" | grep -c '"event":"quit"')" = 1 ] || fail "full disk: no quit logged"
echo "ok: full disk"
echo "endings test passed"
