# SPDX-License-Identifier: MIT
# lib.sh -- helpers for the end-to-end tests: start the real game under the suite's X server,
# wait for what should happen by polling, drive it with xdotool and look at it with screenshots.
# Sourced by the *_test.sh scripts; ctest gives them SKARVION_BUILD and SKARVION_SOURCE.
set -euo pipefail

: "${SKARVION_BUILD:?run through ctest}"
: "${DISPLAY:?the end-to-end tests need an X server (./check starts Xvfb)}"

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/skarvion-e2e.XXXXXX")
E2E_ARTIFACTS="$SKARVION_BUILD/test-artifacts"
mkdir -p "$E2E_ARTIFACTS"
GAME_PID=""
# The game remembers the menu's choices and keeps records in the XDG folders: private ones, so
# that no test reads or writes the player's own.
export XDG_STATE_HOME="$E2E_WORK/xdg-state" XDG_DATA_HOME="$E2E_WORK/xdg-data"

# A stand-in for xmessage first on PATH: it records its arguments, one a line, and returns at
# once, so a message box never blocks a test.
mkdir -p "$E2E_WORK/bin"
cat >"$E2E_WORK/bin/xmessage" <<STUB
#!/bin/sh
printf '%s\n' "\$@" >>"$E2E_WORK/xmessage.log"
STUB
chmod +x "$E2E_WORK/bin/xmessage"
export PATH="$E2E_WORK/bin:$PATH"

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$GAME_PID" ]; then
        echo "--- game stdout ---" >&2; cat "$E2E_WORK/stdout" >&2 || true
        echo "--- game stderr ---" >&2; cat "$E2E_WORK/stderr" >&2 || true
    fi
    exit 1
}

cleanup() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill "$GAME_PID" 2>/dev/null || true
        wait "$GAME_PID" 2>/dev/null || true
    fi
    rm -rf "$E2E_WORK"
}
trap cleanup EXIT

# wait_for SECONDS DESCRIPTION COMMAND...: polls COMMAND every 0.1 s until it succeeds.
wait_for() {
    local limit=$1 what=$2
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || fail "timed out after ${limit}s waiting for: $what"
        sleep 0.1
    done
}

# game_folder: a private copy of the generated working folder, to run the game in.
game_folder() {
    mkdir -p "$E2E_WORK/game"
    if [ -d "$SKARVION_BUILD/game" ]; then
        cp -r "$SKARVION_BUILD/game/." "$E2E_WORK/game/"
    fi
    echo "$E2E_WORK/game"
}

# start_game FOLDER [ARGS...]: starts the game in FOLDER with stdout and stderr captured.
start_game() {
    local folder=$1
    shift
    (cd "$folder" && exec "$SKARVION_BUILD/skarvion" "$@" >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr") &
    GAME_PID=$!
}

game_window() { xdotool search --onlyvisible --name '^Skarvion$' 2>/dev/null | awk 'NR == 1' || true; }
has_game_window() { [ -n "$(game_window)" ]; }
# A game that has exited but not yet been waited for is a zombie: kill -0 still finds it.
game_running() {
    [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null &&
        [ "$(ps -o stat= -p "$GAME_PID" 2>/dev/null | cut -c1)" != Z ]
}
game_ended() { ! game_running; }
stdout_has() { grep -qF -- "$1" "$E2E_WORK/stdout"; }
# The frame log (SKARVION_FRAME_LOG) as a condition: a frame drawn in the menu (the event loop
# runs: clicks are taken) or in flight, and how many frames are drawn so far.
menu_frame_in() { grep -qE '^[0-9.]+ [0-9.]+ 1 ' "$1" 2>/dev/null; }
flight_frame_in() { grep -qE '^[0-9.]+ [0-9.]+ 0 ' "$1" 2>/dev/null; }
frames_logged() { grep -vc '^#' "$1" 2>/dev/null || true; }
frames_past() { [ "$(frames_logged "$1")" -ge "$2" ]; }
stderr_has() { grep -qF -- "$1" "$E2E_WORK/stderr"; }

# wait_game_exit SECONDS: waits for the game to end; its exit status is then in GAME_STATUS.
# Call it directly, not in $(...): only this shell can wait for the game.
GAME_STATUS=""
wait_game_exit() {
    wait_for "$1" "the game to end" game_ended
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
    GAME_PID=""
}

# launched_game_plays PROGRAM FOLDER: the game a launcher started (GAME_PID) opens its window,
# is PROGRAM running in FOLDER, and Escape ends it with status 0.
launched_game_plays() {
    local program=$1 folder=$2
    wait_for 60 "a window named Skarvion" has_game_window
    wait_for 30 "the start-up line" stdout_has "Initializing game..."
    [ "$(readlink "/proc/$GAME_PID/exe")" = "$program" ] ||
        fail "the launcher ran $(readlink "/proc/$GAME_PID/exe"), not $program"
    [ "$(readlink "/proc/$GAME_PID/cwd")" = "$folder" ] ||
        fail "the game runs in $(readlink "/proc/$GAME_PID/cwd"), not in its data folder $folder"
    press Escape
    wait_game_exit 30
    [ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
}

# press KEY...: focuses the game's window and types the keys through XTEST.
press() {
    local window
    window=$(game_window)
    [ -n "$window" ] || fail "no game window to send keys to"
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    xdotool key --delay 30 "$@"
}

screen_size() { xdpyinfo | awk '/dimensions:/ && !found {print $2; found = 1}'; }

# window_geometry: "X Y WIDTH HEIGHT" of the game's window.
window_geometry() {
    xwininfo -id "$(game_window)" | awk '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}

# screenshot NAME: the whole screen as a PNG kept among the test artifacts; prints its path.
screenshot() {
    local file="$E2E_ARTIFACTS/$1.png"
    import -window root "$file"
    echo "$file"
}

# dialog_has TEXT: a message box showed TEXT (one of the dialog's arguments).
dialog_has() { grep -qxF -- "$1" "$E2E_WORK/xmessage.log" 2>/dev/null; }

# pixel FILE X Y: "R G B" (0 to 255) of the screenshot's pixel at column X, row Y from the top.
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# colour_pixels FILE CROP TEST...: the pixels in the crop (WxH+X+Y) of the screenshot that pass
# every TEST, a channel, > or <, and a percentage ("R>80", "B<35"). Channel thresholds, never -fx
# over a screenshot: that takes seconds on two cores and starves the game.
colour_pixels() {
    local file=$1 crop=$2 test
    shift 2
    local layers=()
    for test in "$@"; do
        layers+=(\( -clone 0 -channel "${test:0:1}" -separate +channel -threshold "${test:2}%")
        [ "${test:1:1}" = ">" ] || layers+=(-negate)
        layers+=(\))
    done
    convert "$file" -crop "$crop" +repage "${layers[@]}" -delete 0 -evaluate-sequence min \
        -format "%[fx:int(mean * w * h + 0.5)]" info:
}

# region_differs A B GEOMETRY: the two screenshots differ in the region (WxH+X+Y) by more than
# a few pixels, with a tolerance for small colour changes.
region_differs() {
    local changed
    convert "$1" -crop "$3" +repage "$E2E_WORK/region-a.png"
    convert "$2" -crop "$3" +repage "$E2E_WORK/region-b.png"
    changed=$(compare -metric AE -fuzz 8% "$E2E_WORK/region-a.png" "$E2E_WORK/region-b.png" \
        null: 2>&1 || true)
    [ "${changed%%.*}" -gt 20 ] 2>/dev/null
}

# serve_match [NAME=VALUE...] -- [OPTION...]: skarvion-server from the game folder, its
# environment given the NAME=VALUEs, with --port and the OPTIONs, on a port of the dynamic range
# nobody else here listens on (another test may hold one: up to eight tries). Its lines go to
# $E2E_WORK/server.out and server.err; SERVER_PID and SERVER_PORT name it. Fails the test when
# no port would do. The server keeps none of the test's own descriptors beyond 0 to 2 (ctest
# waits for them to close).
serve_match() {
    local environment=() candidate
    while [ "$1" != -- ]; do environment+=("$1"); shift; done
    shift
    SERVER_PORT=""
    for _ in 1 2 3 4 5 6 7 8; do
        candidate=$((20000 + RANDOM % 30000))
        (cd "$(game_folder)" && exec env "${environment[@]}" "$SKARVION_BUILD/server/skarvion-server" \
            --port="$candidate" "$@" >"$E2E_WORK/server.out" 2>"$E2E_WORK/server.err" 3>&-) &
        SERVER_PID=$!
        wait_for 30 "the server listening or failing" serve_match_answered
        if grep -qF listening "$E2E_WORK/server.out"; then SERVER_PORT=$candidate; return; fi
        wait "$SERVER_PID" 2>/dev/null || true
    done
    fail "no port for the server: $(cat "$E2E_WORK/server.err")"
}
serve_match_answered() {
    grep -qF listening "$E2E_WORK/server.out" 2>/dev/null || ! kill -0 "$SERVER_PID" 2>/dev/null
}
