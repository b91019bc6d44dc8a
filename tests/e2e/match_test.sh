#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# match_test.sh -- a whole match on a fixed seed: "8 Rivals" and a short time limit, OK, kills,
# the results over the standing scene, Enter for another match, M back to the menu with the
# choices highlighted, a new choice (Teams), OK: wingmen of the player's team who fire at the
# other teams and never at an ally. Followed through the event log, the screen and the files
# kept in the XDG folders.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pursuit.sh"
PURSUIT_SHOT=match-pursuit

# Items' top-left corners in window rows from the top (the display is larger than the layout).
EIGHT_RIVALS="1055 300"; TIME_LIMIT="1055 558"; TEAMS="1055 408"; OK="565 700"
click_item() { xdotool mousemove "$(($1 + 45))" "$(($2 + 12))" click 1; }
border() { pixel "$1" "$(($2 + 75))" "$(($3 + 1))"; }
lit() { border "$@" | awk '{exit !($1 < 110 && $2 > 150 && $3 > 150)}'; }

folder=$(game_folder)
[ -f "$folder/Data/craft_info.dat" ] || fail "no generated game data in $SKARVION_BUILD/game"
log="$E2E_WORK/events-match.jsonl"
trap 'cp "$log" "$E2E_ARTIFACTS/" 2>/dev/null || true; cleanup' EXIT

events() { grep -F "\"event\":\"$1\"" "$log" 2>/dev/null || true; }
count() { events "$1" | grep -cF -- "${2:-}" || true; }
has_events() { [ "$(count "$1" "${2:-}")" -ge "${3:-1}" ]; }
field() { sed -n "s/.*\"$2\":\\([-0-9.]*\\).*/\\1/p" <<<"$1"; }

# results_shown: the panel in the middle of the screen, dark, with its yellow title and row.
results_shown() {
    local shot yellow
    shot=$(screenshot match-results)
    yellow=$(colour_pixels "$shot" "760x400+$((sw / 2 - 380))+$((sh / 2 - 200))" 'R>80' 'G>70' 'B<35')
    [ "$yellow" -gt 200 ]
}
menu_again() {
    local s
    s=$(screenshot match-menu)
    lit "$s" $EIGHT_RIVALS && lit "$s" $TIME_LIMIT
}

frames="$E2E_WORK/frames.log"
SKARVION_SEED=20261221 SKARVION_DIFFICULTY=hard SKARVION_TIME_LIMIT=120 SKARVION_SOUND=0 \
    SKARVION_EVENT_LOG="$log" SKARVION_FRAME_LOG="$frames" start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 30 "the start line in the event log" has_events start
click_item $EIGHT_RIVALS
click_item $TIME_LIMIT
wait_for 30 "8 Rivals and the time limit chosen" menu_again
click_item $OK
xdotool mousemove "$((sw / 2))" "$((sh / 2))"
wait_for 30 "the match line" has_events match '"mode":"free-for-all","kills":0,"seconds":120'
grep -F '"event":"match"' "$log" | grep -qF '"rivals":8' || fail "the match line names no 8 rivals"
# Into the field, where the rivals fight one another and the player's craft: it flies toward the
# rivals and fires, as a player would, until a craft is shot down (a lost craft of the player's
# counts too: no Enter here, which after the match would start another).
press w w w w
hunting() { pursue || true; xdotool click 1; has_events score; }
wait_for 130 "a kill: the score line" hunting
centre_view
wait_for 150 "the match's end by its time" has_events end
grep -F '"event":"end"' "$log" | grep -qF '"player":true' || fail "the ranking has no player's row"
wait_for 30 "the results over the scene" results_shown
# The world stands still: no shot is fired while the results show.
fired=$(count fire)
cp "$(screenshot match-stands)" "$E2E_WORK/stands.png"
# A second's frames of the standing world, then the picture must be the same.
wait_for 60 "frames drawn over the results" frames_past "$frames" "$(($(frames_logged "$frames") + 60))"
region_differs "$E2E_WORK/stands.png" "$(screenshot match-stands-later)" "${sw}x$((sh - 70))+0+0" &&
    fail "the scene moved while the results showed"
[ "$(count fire)" = "$fired" ] || fail "crafts fired while the results showed"
[ -f "$XDG_DATA_HOME/skarvion/records" ] || fail "no records file in $XDG_DATA_HOME/skarvion"
grep -q '^free-for-all hard 8 ' "$XDG_DATA_HOME/skarvion/records" ||
    fail "no record of the match: $(cat "$XDG_DATA_HOME/skarvion/records")"

press Return
wait_for 30 "another match with the same choices" has_events match '"rivals":8' 2
wait_for 150 "the second match's end" has_events end "" 2
wait_for 30 "the second results" results_shown
press m
wait_for 30 "the menu line" has_events menu
wait_for 30 "the menu with the choices still highlighted" menu_again

click_item $TEAMS
click_item $OK
wait_for 30 "a Teams match" has_events match '"mode":"teams"'
teams_line=$(events match | tail -n 1)
grep -qF '"teams":[0,0,1,2,3,0,1,2,3]' <<<"$teams_line" ||
    fail "eight rivals are not dealt two wingmen and two of each other team: $teams_line"
spawns_after() { awk -v from="$(grep -nF '"mode":"teams"' "$log" | cut -d: -f1)" 'NR > from' "$log" | grep -F '"event":"spawn"'; }
wait_for 30 "eight rival spawns" test "$(spawns_after | grep -cF '"rival":true')" -ge 8
me=$(field "$(spawns_after | grep -F '"rival":false' | tail -n 1)" craft)
[ -z "$me" ] && me=$(field "$(events spawn | grep -F '"rival":false' | tail -n 1)" craft)
wingmen=$(spawns_after | grep -F '"rival":true' | grep -F '"team":0,' | sed -n 's/.*"craft":\([0-9]*\).*/\1/p')
[ "$(wc -w <<<"$wingmen")" = 2 ] || fail "not two wingmen in the player's team: $wingmen"
# The wingmen fight the other teams: they fire at foes, never at the player's craft or at one
# another (a shot may still hit whatever it meets first).
wingman_fired() {
    local w
    for w in $wingmen; do
        events fire | grep -F "\"craft\":$w," | grep -qF '"target":' && return 0
    done
    return 1
}
wait_for 120 "a wingman firing at a foe" wingman_fired
allies="$me $(spawns_after | grep -F '"rival":true' | grep -F '"team":0,' |
    sed -n 's/.*"craft":\([0-9]*\).*/\1/p')"
for wingman in $allies; do
    for ally in $allies; do
        if events fire | grep -F "\"craft\":$wingman," | grep -qF "\"target\":$ally,"; then
            fail "craft $wingman of the player's team fired at its ally $ally"
        fi
    done
done
grep -qx 'mode=teams' "$XDG_STATE_HOME/skarvion/choices" || fail "the Teams choice is not remembered"
press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
has_events quit || fail "no quit line"
echo "match test passed"
