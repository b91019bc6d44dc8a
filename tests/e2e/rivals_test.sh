#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# rivals_test.sh -- a fight: "4 Rivals", OK, and the rivals spawn, fire and hit the player's
# craft, show in their team tints, kill it; Enter flies a new one. Then the default choice: no
# rival at all. Followed through the event log (SKARVION_EVENT_LOG) and screenshots.
source "$(dirname "$0")/lib.sh"

# The rivals column: its items' top-left corners in window rows from the top, and OK.
NO_RIVALS="1055 150"; FOUR_RIVALS="1055 250"; OK="565 700"
click_item() { xdotool mousemove "$(($1 + 45))" "$(($2 + 25))" click 1; }
click_at() { xdotool mousemove "$1" "$2" click 1; }
# lit FILE X Y: the item at (X, Y) has the cyan border of the chosen item; unlit: the blue one.
border() { pixel "$1" "$(($2 + 1))" "$(($3 + 25))"; }
lit() { border "$@" | awk '{exit !($1 < 110 && $2 > 150 && $3 > 150)}'; }
unlit() { border "$@" | awk '{exit !($1 < 110 && $2 < 110 && $3 > 150)}'; }
menu_at_start() { local s; s=$(screenshot rivals-menu); lit "$s" $NO_RIVALS && unlit "$s" $FOUR_RIVALS; }
four_chosen() { local s; s=$(screenshot rivals-chosen); lit "$s" $FOUR_RIVALS && unlit "$s" $NO_RIVALS; }

folder=$(game_folder)
[ -f "$folder/Data/craft_info.dat" ] || fail "no generated game data in $SKARVION_BUILD/game"
log="$E2E_WORK/events-rivals.jsonl"
log2="$E2E_WORK/events-none.jsonl"
# Both logs are kept among the artifacts, whatever the outcome.
keep_logs() { cp "$log" "$log2" "$E2E_ARTIFACTS/" 2>/dev/null || true; }
trap 'keep_logs; cleanup' EXIT
read -r sw sh < <(screen_size | tr x ' ')

# events NAME: the log's lines of that event.
events() { grep -F "\"event\":\"$1\"" "$log" 2>/dev/null || true; }
count() { events "$1" | grep -cF -- "${2:-}" || true; }
# field LINE NAME: a number field of a line.
field() { sed -n "s/.*\"$2\":\\([-0-9.]*\\).*/\\1/p" <<<"$1"; }
has_events() { [ "$(count "$1" "${2:-}")" -ge "${3:-1}" ]; }

# tinted_pixels FILE TINT: pixels of one pure channel above the HUD. TINT is G or B, the green
# or blue team's tint on a rival's hull (the player flies red, the rivals blue, green, white,
# blue). Neither the rocks (brown grey), the sky nor the red craft's own cockpit have any: the
# run without rivals checks that.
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
rival_in_tint() { [ "$(rival_pixels "$(screenshot rivals-flight)")" -gt 30 ]; }
# prompt_shown: the line after death, red text across the middle of the screen.
prompt_shown() {
    local shot
    shot=$(screenshot rivals-dead)
    [ "$(convert "$shot" -crop "600x30+$((sw / 2 - 300))+$((sh / 2 - 25))" +repage \
        -fx '(r > 0.6 && g < 0.3 && b < 0.3) ? 1 : 0' -format "%[fx:int(mean * w * h + 0.5)]" info:)" -gt 50 ]
}

# --- with four rivals ---
SKARVION_SEED=20261221 SKARVION_EVENT_LOG="$log" start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 30 "the start line in the event log" has_events start
wait_for 60 "the menu with No Rivals chosen" menu_at_start
click_item $FOUR_RIVALS
wait_for 30 "4 Rivals chosen" four_chosen
click_item $OK
xdotool mousemove "$((sw / 2))" "$((sh / 2))" # the centre: no turn
wait_for 30 "the flight line with four rivals" has_events flight '"rivals":4'
wait_for 30 "four rival spawns" has_events spawn '"rival":true' 4
me=$(field "$(events spawn | grep -F '"rival":false' | head -n 1)" craft)
[ -n "$me" ] || fail "no spawn of the player's craft in the log"
for line in $(events spawn | grep -F '"rival":true' | head -n 4 | tr -d ' '); do
    [ "$(field "$line" team)" != 0 ] || fail "a rival on the player's (red) team: $line"
done
wait_for 60 "a rival craft in its team tint on screen" rival_in_tint
rivals_fired() { events fire | grep -vF "\"craft\":$me," | grep -q .; }
wait_for 60 "the rivals firing" rivals_fired
hit_on_me() { events hit | grep -F "\"target\":$me," | grep -vF "\"owner\":$me," | grep -q .; }
wait_for 60 "a rival's shot hitting the player's craft" hit_on_me

died() { events death | grep -qF "\"craft\":$me,"; }
wait_for 90 "the rivals killing the player's craft" died
wait_for 30 "the prompt to fly again" prompt_shown
press Return
wait_for 30 "a respawn event" has_events respawn "\"craft\":$me,"
new=$(field "$(events respawn | head -n 1)" new)
[ -n "$new" ] && [ "$new" != "$me" ] || fail "the respawn names no new craft"
events spawn | grep -qF "\"craft\":$new,\"rival\":false" || fail "no spawn of the new craft $new"
cp "$(screenshot rivals-respawned)" "$E2E_WORK/still.png"
press w w w w w
speed_changed() { region_differs "$E2E_WORK/still.png" "$(screenshot rivals-speed)" 90x50+350+$((sh - 55)); }
wait_for 30 "the new craft to answer W" speed_changed
press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
has_events quit || fail "no quit line in the event log"

# --- the default choice: nothing of the rivals ---
keep_logs
log="$log2"
# A first start again: no choices remembered from the game before.
export XDG_STATE_HOME="$E2E_WORK/xdg-state-first"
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
echo "rivals test passed"
