#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# controller_test.sh -- a game controller in the real game, through SDL's virtual controller
# (SKARVION_VIRTUAL_CONTROLLER): plugged in while playing, the stick moving the pointer and A
# clicking OK in the menu, the trigger firing, Start pausing and resuming, the stick turning the
# craft, unplugged and plugged in again.
source "$(dirname "$0")/lib.sh"

events="$E2E_WORK/events.log"
fifo="$E2E_WORK/pad"
mkfifo "$fifo"
export XDG_CONFIG_HOME="$E2E_WORK/config" SKARVION_SOUND=0 SKARVION_SEED=3
export SKARVION_EVENT_LOG="$events" SKARVION_VIRTUAL_CONTROLLER="$fifo"

logged() { grep -c "\"event\":\"$1\"" "$events" 2>/dev/null || true; }
logged_at_least() { [ "$(logged "$1")" -ge "$2" ]; }
pad() { echo "$*" >&3; }

folder=$(game_folder)
[ -f "$folder/Data/craft_info.dat" ] || fail "no generated game data in $SKARVION_BUILD/game"
read -r sw sh < <(screen_size | tr x ' ')
start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 60 "the event log's start" logged_at_least start 1
exec 3<>"$fifo" # read and write: opening it never waits for the game
trap 'exec 3>&-; cleanup' EXIT

pad attach
wait_for 30 "the controller to be reported" stdout_has "Controller connected"

# In the menu the left stick moves the pointer.
xdotool mousemove 300 300
pointer_x() { xdotool getmouselocation | sed 's/x:\([0-9]*\).*/\1/'; }
pad axis LeftX 1
moved_right() { [ "$(pointer_x)" -gt 400 ]; }
wait_for 30 "the left stick to move the pointer right" moved_right
pad axis LeftX 0
# A clicks where the pointer is: OK.
xdotool mousemove 640 725
sleep 0.2 # the motion event reaches the game before the button does
pad press PadA
pad release PadA
wait_for 30 "A on OK to start the flight" logged_at_least flight 1
xdotool mousemove "$((sw / 2))" "$((sh / 2))"

pad press PadRightTrigger
wait_for 30 "the right trigger to fire the primary" grep -q '"event":"fire","ms":[0-9]*,"craft":1,"weapon":0' "$events"
pad release PadRightTrigger

pad press PadStart
pad release PadStart
wait_for 30 "Start to pause" logged_at_least pause 1
pad press PadStart
pad release PadStart
wait_for 30 "Start again to resume" logged_at_least resume 1

# The left stick turns the craft: the view changes while it is held.
turned() {
    local a
    a=$(screenshot pad-turn-a)
    cp "$a" "$E2E_WORK/turn-a.png"
    sleep 0.5
    region_differs "$E2E_WORK/turn-a.png" "$(screenshot pad-turn-b)" 600x500+340+200
}
pad axis LeftX 1
wait_for 60 "the view to turn with the left stick" turned
pad axis LeftX 0

# Unplugged and plugged in again while flying: it works again.
pad detach
wait_for 30 "the controller to be reported gone" stdout_has "Controller disconnected"
fired=$(logged fire)
pad attach
connected_twice() { [ "$(grep -c "Controller connected" "$E2E_WORK/stdout")" -ge 2 ]; }
wait_for 30 "the controller to come back" connected_twice
pad press PadRightTrigger
wait_for 30 "the trigger to fire after plugging in again" logged_at_least fire "$((fired + 1))"
game_running || fail "the game ended during the flight"
press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
echo "controller test passed"
