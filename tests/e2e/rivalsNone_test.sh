#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# rivalsNone_test.sh -- the default choice, "No Rivals": no rival spawns, nothing of the combat
# HUD, every event is the player's craft's. Followed through the event log and screenshots.
source "$(dirname "$0")/lib.sh"

NO_RIVALS="1055 150"; OK="565 700"
click_item() { xdotool mousemove "$(($1 + 45))" "$(($2 + 25))" click 1; }
click_at() { xdotool mousemove "$1" "$2" click 1; }
border() { pixel "$1" "$(($2 + 1))" "$(($3 + 25))"; }
lit() { border "$@" | awk '{exit !($1 < 110 && $2 > 150 && $3 > 150)}'; }
menu_at_start() { local s; s=$(screenshot rivals-menu); lit "$s" $NO_RIVALS; }

folder=$(game_folder)
[ -f "$folder/Data/craft_info.dat" ] || fail "no generated game data in $SKARVION_BUILD/game"
log="$E2E_WORK/events-none.jsonl"
trap 'cp "$log" "$E2E_ARTIFACTS/" 2>/dev/null || true; cleanup' EXIT
read -r sw sh < <(screen_size | tr x ' ')
events() { grep -F "\"event\":\"$1\"" "$log" 2>/dev/null || true; }
count() { events "$1" | grep -cF -- "${2:-}" || true; }
has_events() { [ "$(count "$1" "${2:-}")" -ge "${3:-1}" ]; }
# Pixels of one pure channel above the HUD, as a rival's tint or the combat HUD would give.
tinted_pixels() {
    local others
    others=$(tr -d "$2" <<<RGB)
    convert "$1" -crop "${sw}x$((sh - 70))+0+0" +repage \
        \( -clone 0 -channel "$2" -separate +channel -threshold 20% \) \
        \( -clone 0 -channel "${others:0:1}" -separate +channel -threshold 5% -negate \) \
        \( -clone 0 -channel "${others:1:1}" -separate +channel -threshold 5% -negate \) \
        -delete 0 -evaluate-sequence min -format "%[fx:int(mean * w * h + 0.5)]" info:
}
rival_pixels() { echo $(($(tinted_pixels "$1" G) + $(tinted_pixels "$1" B))); }

SKARVION_SEED=20261221 SKARVION_EVENT_LOG="$log" start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 30 "the start line in the event log" has_events start
wait_for 60 "the menu with No Rivals chosen" menu_at_start
click_item $OK
xdotool mousemove "$((sw / 2))" "$((sh / 2))"
wait_for 30 "the flight line" has_events flight '"rivals":0'
fired() { click_at "$((sw / 2))" "$((sh / 2))"; has_events fire; }
wait_for 30 "the player's craft firing" fired
calm=$(rival_pixels "$(screenshot rivals-none)")
[ "$calm" -le 5 ] || fail "$calm pixels in a rival's tint in a flight without rivals"
press Escape
wait_game_exit 30
[ "$(count spawn)" = 1 ] || fail "spawns other than the player's craft with no rivals: $(events spawn)"
if grep -F '"rival":true' "$log"; then fail "a rival in a game without rivals"; fi
# Every line is about the world or names the player's craft (1) alone.
others=$(grep -vE '"event":"(start|flight|quit)"' "$log" | grep -vE '"(craft|owner)":1,' || true)
[ -z "$others" ] || fail "events of a craft other than the player's: $others"
echo "no-rivals test passed"
