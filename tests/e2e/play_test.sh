# SPDX-License-Identifier: MIT
# play_test.sh -- a player's session: the menu over the scene, choices, OK, flight, shots, turns
# and Escape, seen through screenshots of the real game.
source "$(dirname "$0")/lib.sh"

# Item rectangles in window rows from the top (the menu lays them out from the top edge).
border_of() { echo "$(($1 + 1)) $(($2 + 25))"; } # a pixel on the left border, half way down
RED_TEAM="255 150"; BLUE_TEAM="255 200"; ATTACK_SHIP="455 150"; FIGHTER="455 200"
PLASMA_1="655 150"; ENERGY_1="655 200"; PLASMA_2="855 150"; COOL_2="855 350"; OK="565 700"

# is_cyan / is_blue R G B: the lit highlight colours (0.1, 1, 1) and (0.1, 0.1, 1).
is_cyan() { [ "$1" -lt 110 ] && [ "$2" -gt 150 ] && [ "$3" -gt 150 ]; }
is_blue() { [ "$1" -lt 110 ] && [ "$2" -lt 110 ] && [ "$3" -gt 150 ]; }

# highlighted FILE ITEM: the item's border is cyan in the screenshot; plain: it is blue.
highlighted() { is_cyan $(pixel "$1" $(border_of $2)); }
plain() { is_blue $(pixel "$1" $(border_of $2)); }

menu_as_chosen() {
    local shot
    shot=$(screenshot menu-chosen)
    highlighted "$shot" "$BLUE_TEAM" && plain "$shot" "$RED_TEAM" &&
        highlighted "$shot" "$FIGHTER" && plain "$shot" "$ATTACK_SHIP" &&
        highlighted "$shot" "$ENERGY_1" && plain "$shot" "$PLASMA_1" &&
        highlighted "$shot" "$COOL_2" && plain "$shot" "$PLASMA_2"
}

menu_at_start() {
    local shot
    shot=$(screenshot menu)
    highlighted "$shot" "$RED_TEAM" && highlighted "$shot" "$ATTACK_SHIP" &&
        highlighted "$shot" "$PLASMA_1" && highlighted "$shot" "$PLASMA_2" &&
        plain "$shot" "$BLUE_TEAM" && plain "$shot" "$COOL_2" && plain "$shot" "$OK"
}

menu_gone() {
    local shot item
    shot=$(screenshot flight)
    for item in "$RED_TEAM" "$BLUE_TEAM" "$FIGHTER" "$COOL_2" "$OK"; do
        is_cyan $(pixel "$shot" $(border_of $item)) && return 1
        is_blue $(pixel "$shot" $(border_of $item)) && return 1
    done
    return 0
}

# click_at X Y: a left click at window pixel (X, Y).
click_at() { xdotool mousemove "$1" "$2" click 1; }

folder=$(game_folder)
[ -f "$folder/Data/craft_info.dat" ] || fail "no generated game data in $SKARVION_BUILD/game"
start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 60 "the menu drawn with the first item of each column highlighted" menu_at_start
read -r sw sh < <(screen_size | tr x ' ')
shot=$(screenshot menu)
# The HUD strip is drawn under the menu: its bright top edge runs across the bottom 70 rows.
brightness() { pixel "$1" "$2" "$3" | awk '{print $1 + $2 + $3}'; }
[ "$(brightness "$shot" 640 $((sh - 69)))" -gt 300 ] || fail "no HUD strip edge at the bottom"
[ "$(brightness "$shot" 100 $((sh - 69)))" -gt 300 ] || fail "the HUD strip does not span the screen"

press a w d # letters in the menu move nothing
click_at 300 225  # Blue Team
click_at 500 225  # Fighter
click_at 700 225  # primary Energy
click_at 900 375  # secondary Cool
xdotool mousemove 300 175 mousedown 1 # Red Team pressed and held: nothing until release
xdotool mousemove 300 225 mouseup 1   # released over Blue Team again
xdotool mousemove 300 175 click 3     # right clicks are ignored
wait_for 30 "the highlights to follow the clicks" menu_as_chosen

click_at 640 725 # OK: window row 725 is overlay row H - 725, inside OK's rectangle
xdotool mousemove "$((sw / 2))" "$((sh / 2))"
wait_for 30 "the menu to go once OK is clicked" menu_gone

before=$(screenshot flight-before)
cp "$before" "$E2E_WORK/still.png"
press w w w w w
speed_changed() { region_differs "$E2E_WORK/still.png" "$(screenshot flight-speed)" 90x50+350+$((sh - 55)); }
wait_for 30 "the speed reading to change after W" speed_changed
press s s s s s # back to a stand-still, so only the shots change the view

shots_seen() {
    local a b
    a=$(screenshot flight-calm)
    cp "$a" "$E2E_WORK/calm.png"
    click_at "$((sw / 2))" "$((sh / 2))"
    sleep 0.15
    b=$(screenshot flight-shots)
    region_differs "$E2E_WORK/calm.png" "$b" 400x300+$((sw / 2 - 200))+$((sh / 2 - 100))
}
wait_for 60 "shots on screen after a left click" shots_seen

xdotool mousemove "$((sw - 20))" "$((sh / 2))"
turned() {
    local a
    a=$(screenshot flight-turn-a)
    cp "$a" "$E2E_WORK/turn-a.png"
    sleep 0.5
    region_differs "$E2E_WORK/turn-a.png" "$(screenshot flight-turn-b)" 600x500+340+200
}
wait_for 60 "the view to turn with the mouse away from the centre" turned
game_running || fail "the game ended during the flight"

press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "Escape in flight ended the game with status $GAME_STATUS"
echo "play test passed"
