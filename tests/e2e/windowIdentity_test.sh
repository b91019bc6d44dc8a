#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# windowIdentity_test.sh -- the running game's window carries WM_CLASS "skarvion", "Skarvion"
# (what the desktop entry's StartupWMClass names), _NET_WM_PID of the game's own process and
# _NET_WM_ICON, the generated icon image's pixels as ARGB, top row first, as xprop reads them from
# the X server; also when the game opens its display through -display. Started by a launcher that
# asks for startup notification (DESKTOP_STARTUP_ID), the window carries the id as
# _NET_STARTUP_ID and the "remove" message for it reaches the root window.
source "$(dirname "$0")/lib.sh"
command -v xprop >/dev/null || fail "no xprop (x11-utils)"

# identified: the game's window has both properties, with the right values.
identified() {
    local window
    window=$(game_window)
    [ -n "$window" ] || return 1
    xprop -id "$window" WM_CLASS _NET_WM_PID >"$E2E_WORK/xprop" 2>&1 || return 1
    grep -qx 'WM_CLASS(STRING) = "skarvion", "Skarvion"' "$E2E_WORK/xprop" &&
        grep -qx "_NET_WM_PID(CARDINAL) = $GAME_PID" "$E2E_WORK/xprop" &&
        xprop -id "$window" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON 2>/dev/null |
        sed 's/^_NET_WM_ICON=//' | tr -d ' ' >"$E2E_WORK/icon" &&
            cmp -s "$E2E_WORK/icon" "$E2E_WORK/icon-expected"
}

# The icon as _NET_WM_ICON should hold it: width, height, then each pixel's alpha, red, green and
# blue in one number, top row first (ImageMagick keeps the TGA's rows bottom-up as stored until
# -auto-orient turns them).
expected_icon() {
    local image=$1 size
    size=$(identify -format '%w,%h' "$image")
    { echo "$size"; convert "$image" -auto-orient -depth 8 rgba:- | od -An -v -tu1 -w4 |
        awk '{printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3}'; } | paste -sd, -
}

check_identity() {
    wait_for 60 "a window named Skarvion" has_game_window
    wait_for 30 "the start-up line" stdout_has "Initializing game..."
    if ! wait_for_quietly 10 identified; then
        fail "the window's properties: $(cat "$E2E_WORK/xprop"); icon $(head -c 80 "$E2E_WORK/icon")... expected $(head -c 80 "$E2E_WORK/icon-expected")..."
    fi
    press Escape
    wait_game_exit 30
    [ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
}

# wait_for_quietly SECONDS COMMAND...: like wait_for, but returns 1 instead of failing.
wait_for_quietly() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

folder=$(game_folder)
expected_icon "$folder/Images/skarvion_icon.tga" >"$E2E_WORK/icon-expected"
start_game "$folder"
check_identity

display=$DISPLAY
unset DISPLAY
start_game "$folder" -display "$display"
export DISPLAY=$display
check_identity
# Startup notification: xev watches the root window's property events (and so the messages sent
# there); it is listening once it has seen a property of the test's own change.
command -v xev >/dev/null || fail "no xev (x11-utils)"
xev -root -event property >"$E2E_WORK/xev" 2>&1 &
xev_pid=$!
xev_listening() {
    xprop -root -f _SKARVION_TEST 8s -set _SKARVION_TEST ready
    grep -q '_SKARVION_TEST' "$E2E_WORK/xev"
}
wait_for 30 "xev watching the root window" xev_listening
startup_id="skarvion-test_TIME$$"
announced() {
    local window
    window=$(game_window)
    [ -n "$window" ] &&
        xprop -id "$window" _NET_STARTUP_ID 2>/dev/null | grep -qxF "_NET_STARTUP_ID(UTF8_STRING) = \"$startup_id\"" &&
        grep -q 'message_type 0x[0-9a-f]* (_NET_STARTUP_INFO_BEGIN), format 8' "$E2E_WORK/xev"
}
DESKTOP_STARTUP_ID=$startup_id start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 30 "_NET_STARTUP_ID and the startup message" announced
press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
kill "$xev_pid" 2>/dev/null || true
xprop -root -remove _SKARVION_TEST
echo "window identity test passed"
