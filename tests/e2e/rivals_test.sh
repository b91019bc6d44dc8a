#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# rivals_test.sh -- a fight: "8 Rivals" on Hard (SKARVION_DIFFICULTY), OK, and the rivals spawn
# with their skill and personality, show in their team tints, the combat HUD marks them at the
# window's edge and brackets them in view, they fire, destroy one another and hit and kill the
# player's craft (which keeps firing ahead); Enter flies a new one. A free-for-all match of an
# hour, from the remembered choices. Followed through the event log (SKARVION_EVENT_LOG) and
# screenshots.
source "$(dirname "$0")/lib.sh"
exec 3>&2 # the test's own stderr, for failures inside conditions that wait_for runs silenced

# The rivals column: its items' top-left corners in window rows from the top, and OK.
NO_RIVALS="1055 150"; EIGHT_RIVALS="1055 300"; OK="565 700"
click_item() { xdotool mousemove "$(($1 + 45))" "$(($2 + 25))" click 1; }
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

# events NAME: the log's lines of that event.
events() { grep -F "\"event\":\"$1\"" "$log" 2>/dev/null || true; }
count() { events "$1" | grep -cF -- "${2:-}" || true; }
# field LINE NAME: a number field of a line.
field() { sed -n "s/.*\"$2\":\\([-0-9.]*\\).*/\\1/p" <<<"$1"; }
has_events() { [ "$(count "$1" "${2:-}")" -ge "${3:-1}" ]; }

source "$(dirname "$0")/pursuit.sh"
PURSUIT_SHOT=rivals-brackets
edge_marked() {
    local mask="$E2E_WORK/edges.png" all inside
    hud_mask "$(screenshot rivals-edges)" "$mask"
    read -r all _ < <(mask_count "$mask" "${sw}x${view_h}+0+0")
    read -r inside _ < <(mask_count "$mask" "$inner")
    [ "$((all - inside))" -gt 25 ]
}

# prompt_shown: the line after death, red text across the middle of the screen.
prompt_shown() {
    local shot
    shot=$(screenshot rivals-dead)
    [ "$(convert "$shot" -crop "600x30+$((sw / 2 - 300))+$((sh / 2 - 25))" +repage \
        -fx '(r > 0.6 && g < 0.3 && b < 0.3) ? 1 : 0' -format "%[fx:int(mean * w * h + 0.5)]" info:)" -gt 50 ]
}

# --- with eight rivals ---
# A flight with rivals is a match, which a kill limit would end before the fight has run its
# course: the remembered choices (in the test's private state folder) are free for all and the
# time limit, an hour long here. Nothing else is remembered: the menu starts at "No Rivals".
mkdir -p "$XDG_STATE_HOME/skarvion"
printf '%s\n' '# skarvion choices 1' mode=free-for-all limit=3 >"$XDG_STATE_HOME/skarvion/choices"
SKARVION_SEED=20261221 SKARVION_DIFFICULTY=hard SKARVION_TIME_LIMIT=3600 SKARVION_EVENT_LOG="$log" \
    start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 30 "the start line in the event log" has_events start
wait_for 60 "the menu with No Rivals chosen" menu_at_start
click_item $EIGHT_RIVALS
wait_for 30 "8 Rivals chosen" eight_chosen
click_item $OK
xdotool mousemove "$((sw / 2))" "$((sh / 2))" # the centre: no turn
wait_for 30 "the flight line with eight rivals" has_events flight '"rivals":8'
wait_for 30 "a free-for-all match of an hour" has_events match '"mode":"free-for-all","kills":0,"seconds":3600'
wait_for 30 "eight rival spawns" has_events spawn '"rival":true' 8
[ "$(count spawn '"skill":"hard"')" -ge 8 ] || fail "rivals not on Hard: $(events spawn)"
events spawn | grep -F '"rival":true' | grep -qE '"personality":"(steady|reckless|cautious)"' ||
    fail "no personality in the rivals' spawns: $(events spawn)"
me=$(field "$(events spawn | grep -F '"rival":false' | head -n 1)" craft)
[ -n "$me" ] || fail "no spawn of the player's craft in the log"
for line in $(events spawn | grep -F '"rival":true' | head -n 8 | tr -d ' '); do
    [ "$(field "$line" team)" != 0 ] || fail "a rival on the player's (red) team: $line"
done
# The player's crafts so far, as a pattern of their numbers: a craft lost while looking for the
# rivals is flown again at once, and the fight goes on with the new one.
mine=$me
current=$me
mine_pattern() { tr ' ' '|' <<<"$mine"; }
current_died() { events death | grep -qF "\"craft\":$current,"; }
fly_again() {
    centre_view
    wait_for 30 "the prompt to fly again" prompt_shown
    press Return
    wait_for 30 "a respawn event" has_events respawn "\"craft\":$current,"
    new=$(field "$(events respawn | grep -F "\"craft\":$current," | head -n 1)" new)
    [ -n "$new" ] && [ "$new" != "$current" ] || fail "the respawn names no new craft"
    events spawn | grep -qF "\"craft\":$new,\"rival\":false" || fail "no spawn of the new craft $new"
    current=$new
    mine="$mine $new"
}
# look [tinted]: pursue, flying again first when the craft was lost meanwhile.
look() {
    if current_died; then
        fly_again 2>&3
        return 1
    fi
    pursue "$@"
}
wait_for 60 "the combat HUD's markers at the window's edge" edge_marked
wait_for 240 "a bracket round a rival in view" look
wait_for 240 "a bracketed rival in its team tint" look tinted
centre_view
rivals_fired() { events fire | grep -vE "\"craft\":($(mine_pattern))," | grep -q .; }
wait_for 60 "the rivals firing" rivals_fired
hit_on_me() {
    events hit | grep -E "\"target\":($(mine_pattern))," | grep -vE "\"owner\":($(mine_pattern))," |
        grep -q .
}
wait_for 60 "a rival's shot hitting the player's craft" hit_on_me

# A rival destroyed by another: neither the player's craft nor a rock did it.
rival_killed_rival() {
    events death | grep -vE "\"craft\":($(mine_pattern))," | grep -vF '"by":"rock"' |
        grep -vE "\"by\":($(mine_pattern))}" | grep -q .
}
wait_for 150 "a rival destroying another" rival_killed_rival
# Unless one was lost already, the player's craft hunts and fires: rivals it hits turn on it.
if [ "$mine" = "$me" ]; then
    hunted() { pursue || true; xdotool click 1; current_died; }
    wait_for 400 "the rivals killing the player's craft" hunted
    fly_again
fi
cp "$(screenshot rivals-respawned)" "$E2E_WORK/still.png"
press w w w w w
speed_changed() { region_differs "$E2E_WORK/still.png" "$(screenshot rivals-speed)" 90x50+350+$((sh - 55)); }
wait_for 30 "the new craft to answer W" speed_changed
press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
has_events quit || fail "no quit line in the event log"

echo "rivals test passed"
