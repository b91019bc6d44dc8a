#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# controls_test.sh -- the pause (P, the focus going to another window, the overlay's buttons),
# the settings screen from the pause (a changed volume, a rebinding whose conflict is refused),
# the settings kept in $XDG_CONFIG_HOME/skarvion/settings.toml and in force after a restart, a
# window of a size, and a damaged settings file named line by line and left as it was.
source "$(dirname "$0")/lib.sh"

events="$E2E_WORK/events.log"
config="$E2E_WORK/config"
settings="$config/skarvion/settings.toml"
export XDG_CONFIG_HOME="$config" SKARVION_SOUND=0 SKARVION_SEED=7 SKARVION_EVENT_LOG="$events"

logged() { grep -c "\"event\":\"$1\"" "$events" 2>/dev/null || true; }
logged_at_least() { [ "$(logged "$1")" -ge "$2" ]; }
paused_for() { grep -q "\"event\":\"pause\",\"ms\":[0-9]*,\"why\":\"$1\"" "$events"; }

# fly FOLDER [ARGS...]: starts the game and clicks OK, leaving the pointer at the window's centre.
fly() {
    local folder=$1
    shift
    rm -f "$events"
    start_game "$folder" "$@"
    wait_for 60 "a window named Skarvion" has_game_window
    wait_for 60 "the event log's start" logged_at_least start 1
    local window
    window=$(game_window)
    read -r _ _ ww wh < <(window_geometry)
    # OK is 565 to 715 pixels from the left and 700 to 750 from the top in a window that holds
    # the 1205 x 750 layout; a smaller window has the whole menu scaled from its top-left corner.
    local ok
    ok=$(awk -v w="$ww" -v h="$wh" 'BEGIN { s = w / 1205; if (h / 750 < s) s = h / 750
        if (s > 1) s = 1; printf "%d %d", 640 * s, 725 * s }')
    wait_for 60 "OK to start the flight" ok_starts_flight "$window" $ok
    xdotool mousemove --window "$window" "$((ww / 2))" "$((wh / 2))"
}
ok_starts_flight() { # WINDOW X Y
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.2
    logged_at_least flight 1
}

folder=$(game_folder)
[ -f "$folder/Data/craft_info.dat" ] || fail "no generated game data in $SKARVION_BUILD/game"
read -r sw sh < <(screen_size | tr x ' ')

# --- P pauses: a click fires nothing while paused, and P again goes on after the pause.
fly "$folder"
[ ! -e "$settings" ] || fail "the game wrote settings before anything was changed"
press p
wait_for 30 "P to pause the flight" paused_for key
# Counted from the pause on: on a busy machine OK's click can be taken late, and fly's next click
# at OK then fires in flight before the pause, as a player's second click would.
fires_before_pause=$(logged fire)
xdotool mousemove 100 100 click 1 # the primary's button, away from the overlay's buttons
sleep 1.2 # the pause lasts a while: none of it may reach the flight
press p
wait_for 30 "P to resume" logged_at_least resume 1
[ "$(logged fire)" = "$fires_before_pause" ] || fail "a click fired while paused"
paused_ms=$(grep -o '"paused_ms":[0-9]*' "$events" | head -1 | cut -d: -f2)
[ "$paused_ms" -ge 1000 ] || fail "the pause lasted $paused_ms ms, not the second and more waited"
xdotool click 1
wait_for 30 "a click to fire once the flight goes on" logged_at_least fire 1

# --- Another window taking the focus pauses; the overlay's Resume button goes on.
/usr/bin/xmessage -name skarvion-other "another window" >/dev/null 2>&1 </dev/null &
other_pid=$!
trap 'kill "$other_pid" 2>/dev/null || true; cleanup' EXIT
other_window() { xdotool search --onlyvisible --classname '^skarvion-other$' 2>/dev/null | head -1; }
has_other_window() { [ -n "$(other_window)" ]; }
wait_for 30 "the other window" has_other_window
focus_other() { xdotool windowfocus "$(other_window)" 2>/dev/null; paused_for focus; }
wait_for 30 "the focus leaving the game's window to pause it" focus_other
kill "$other_pid" 2>/dev/null || true
wait "$other_pid" 2>/dev/null || true
xdotool windowfocus "$(game_window)" 2>/dev/null || true
# Resume is the upper button, 50 pixels over the window's middle row.
xdotool mousemove "$((sw / 2))" "$((sh / 2 - 25))" click 1
wait_for 30 "the overlay's Resume button" logged_at_least resume 2

# --- The settings from the pause: master volume up a step; pause rebound to O after W, which
# throttles, was refused.
press p
wait_for 30 "P to pause again" logged_at_least pause 3
xdotool mousemove "$((sw / 2))" "$((sh / 2 + 35))" click 1 # Settings, the middle button
press Down Down Right # the master volume: 80 to 90
# The rows: thirteen settings, then the actions in their order; pause is the ninth.
press Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down
press Return w # W is the throttle's: shown as a conflict, not taken
press o
press BackSpace # leaves the settings, saving them
wait_for 30 "the settings saved on leaving the screen" test -s "$settings"
press o # the pause's new key resumes
wait_for 30 "O, pause's new key, to resume" logged_at_least resume 3
grep -qx 'master = 90 .*' "$settings" || grep -q '^master = 90 ' "$settings" ||
    fail "the master volume was not saved: $(grep master "$settings")"
grep -q '^pause = \["O"\]' "$settings" || fail "pause is not bound to O: $(grep '^pause' "$settings")"
grep -q '^throttle_up = \["W"\]' "$settings" ||
    fail "the refused conflict changed the throttle: $(grep '^throttle_up' "$settings")"
press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"

# --- Restarted in a window of a size: the kept binding holds, P is no longer the pause.
saved=$(cat "$settings")
fly "$folder" --windowed=1100x800
read -r _ _ ww wh < <(window_geometry)
[ "$ww $wh" = "1100 800" ] || fail "--windowed=1100x800 gave a window of $ww x $wh"
press p
press o
wait_for 30 "O, kept from the last run, to pause" paused_for key
[ "$(logged resume)" = 0 ] || fail "P still works as the pause"
press Escape
wait_game_exit 30
[ "$(cat "$settings")" = "$saved" ] || fail "a run that changed nothing rewrote the settings"

# --- A damaged file: one line each, naming the file, the line and the key; the good values
# used; the file left as it was.
cat >"$settings" <<'TOML'
[sound]
master = 150
effects = "loud"
[keys]
pause = ["O"]
jump = ["J"]
[display
TOML
cp "$settings" "$E2E_WORK/damaged.toml"
fly "$folder"
for line in "$settings:2: sound.master: not from 0 to 100; using 80" \
    "$settings:3: sound.effects: not a number; using 100" \
    "$settings:6: keys.jump: no such action; ignored" \
    "$settings:7: syntax error:"; do
    stderr_has "$line" || fail "no line '$line' on stderr: $(cat "$E2E_WORK/stderr")"
done
press o
wait_for 30 "the damaged file's good binding to pause" paused_for key
press Escape
wait_game_exit 30
cmp -s "$settings" "$E2E_WORK/damaged.toml" || fail "the damaged settings file was rewritten"
echo "controls test passed"
