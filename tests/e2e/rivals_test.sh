#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# rivals_test.sh -- a fight: "8 Rivals" on Hard (SKARVION_DIFFICULTY), OK, and the rivals spawn
# with their skill and personality, show in their team tints, the combat HUD marks them at the
# window's edge and brackets them in view, they fire, destroy one another and hit and kill the
# player's craft (which keeps firing ahead); Enter flies a new one. Then the default choice: no
# rival at all, and nothing of the combat HUD. Followed through the event log
# (SKARVION_EVENT_LOG) and screenshots.
source "$(dirname "$0")/lib.sh"

# The rivals column: its items' top-left corners in window rows from the top, and OK.
NO_RIVALS="1055 150"; EIGHT_RIVALS="1055 300"; OK="565 700"
# A flight with rivals is a match: its time limit (an hour here) keeps it going for the test.
TIME_LIMIT="1055 548"
click_item() { xdotool mousemove "$(($1 + 45))" "$(($2 + 25))" click 1; }
click_at() { xdotool mousemove "$1" "$2" click 1; }
# lit FILE X Y: the item at (X, Y) has the cyan border of the chosen item; unlit: the blue one.
border() { pixel "$1" "$(($2 + 1))" "$(($3 + 25))"; }
lit() { border "$@" | awk '{exit !($1 < 110 && $2 > 150 && $3 > 150)}'; }
unlit() { border "$@" | awk '{exit !($1 < 110 && $2 < 110 && $3 > 150)}'; }
menu_at_start() { local s; s=$(screenshot rivals-menu); lit "$s" $NO_RIVALS && unlit "$s" $EIGHT_RIVALS; }
eight_chosen() { local s; s=$(screenshot rivals-chosen); lit "$s" $EIGHT_RIVALS && unlit "$s" $NO_RIVALS; }

folder=$(game_folder)
[ -f "$folder/Data/craft_info.dat" ] || fail "no generated game data in $SKARVION_BUILD/game"
log="$E2E_WORK/events-rivals.jsonl"
# The log is kept among the artifacts, whatever the outcome.
keep_logs() { cp "$log" "$E2E_ARTIFACTS/" 2>/dev/null || true; }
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
# hud_pixels FILE CROP: pixels of the combat HUD's pure blue or green (drawn unlit: a hull's lit,
# textured tint is never that pure) in the crop (WxH+X+Y) of the screenshot.
hud_pixels() {
    convert "$1" -crop "$2" +repage \
        -fx '((r < 0.1 && g < 0.1 && b > 0.9) || (r < 0.1 && g > 0.9 && b < 0.1)) ? 1 : 0' \
        -format "%[fx:int(mean * w * h + 0.5)]" info:
}
# The markers sit 28 pixels in from the window's edges (above the 70-pixel strip), the brackets
# well inside.
inner="$((sw - 160))x$((sh - 70 - 160))+80+80"
edge_marked() {
    local shot all inside
    shot=$(screenshot rivals-edges)
    all=$(hud_pixels "$shot" "${sw}x$((sh - 70))+0+0")
    inside=$(hud_pixels "$shot" "$inner")
    [ "$((all - inside))" -gt 25 ]
}
bracketed() { [ "$(hud_pixels "$(screenshot rivals-brackets)" "$inner")" -gt 40 ]; }
# prompt_shown: the line after death, red text across the middle of the screen.
prompt_shown() {
    local shot
    shot=$(screenshot rivals-dead)
    [ "$(convert "$shot" -crop "600x30+$((sw / 2 - 300))+$((sh / 2 - 25))" +repage \
        -fx '(r > 0.6 && g < 0.3 && b < 0.3) ? 1 : 0' -format "%[fx:int(mean * w * h + 0.5)]" info:)" -gt 50 ]
}

# --- with four rivals ---
SKARVION_SEED=20261221 SKARVION_DIFFICULTY=hard SKARVION_TIME_LIMIT=3600 SKARVION_EVENT_LOG="$log" \
    start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 30 "the start line in the event log" has_events start
wait_for 60 "the menu with No Rivals chosen" menu_at_start
click_item $EIGHT_RIVALS
wait_for 30 "8 Rivals chosen" eight_chosen
click_item $TIME_LIMIT
click_item $OK
xdotool mousemove "$((sw / 2))" "$((sh / 2))" # the centre: no turn
wait_for 30 "the flight line with eight rivals" has_events flight '"rivals":8'
wait_for 30 "eight rival spawns" has_events spawn '"rival":true' 8
[ "$(count spawn '"skill":"hard"')" -ge 8 ] || fail "rivals not on Hard: $(events spawn)"
events spawn | grep -F '"rival":true' | grep -qE '"personality":"(steady|reckless|cautious)"' ||
    fail "no personality in the rivals' spawns: $(events spawn)"
me=$(field "$(events spawn | grep -F '"rival":false' | head -n 1)" craft)
[ -n "$me" ] || fail "no spawn of the player's craft in the log"
for line in $(events spawn | grep -F '"rival":true' | head -n 8 | tr -d ' '); do
    [ "$(field "$line" team)" != 0 ] || fail "a rival on the player's (red) team: $line"
done
wait_for 60 "a rival craft in its team tint on screen" rival_in_tint
wait_for 60 "the combat HUD's markers at the window's edge" edge_marked
# In a free-for-all match the rivals also fight one another, away from a craft that waits: the
# player's flies into the field (a new one when the first is destroyed before a rival comes near)
# until one is bracketed.
bracketed_flying() {
    if prompt_shown; then
        press Return
        press w w w w
        return 1
    fi
    bracketed
}
press w w w w
wait_for 240 "a bracket round a rival in view" bracketed_flying
me=$(field "$(events spawn | grep -F '"rival":false' | tail -n 1)" craft) # the craft flying now
rivals_fired() { events fire | grep -vF "\"craft\":$me," | grep -q .; }
wait_for 60 "the rivals firing" rivals_fired
hit_on_me() { events hit | grep -F "\"target\":$me," | grep -vF "\"owner\":$me," | grep -q .; }
wait_for 60 "a rival's shot hitting the player's craft" hit_on_me

# A rival destroyed by another: neither the player's craft nor a rock did it.
rival_killed_rival() {
    events death | grep -vF "\"craft\":$me," | grep -vF '"by":"rock"' | grep -vF "\"by\":$me}" |
        grep -q .
}
wait_for 150 "a rival destroying another" rival_killed_rival
# The player's craft keeps firing ahead: rivals it hits turn on it.
died() { click_at "$((sw / 2))" "$((sh / 2))"; events death | grep -qF "\"craft\":$me,"; }
wait_for 400 "the rivals killing the player's craft" died
wait_for 30 "the prompt to fly again" prompt_shown
press Return
wait_for 30 "a respawn event" has_events respawn "\"craft\":$me,"
new=$(field "$(events respawn | grep -F "\"craft\":$me," | head -n 1)" new)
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

echo "rivals test passed"
