#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# menuFit_test.sh -- on displays of 800x600 and 1024x768 (private X servers of that size) the
# whole menu shows scaled down: every item visible in its place, a click hits its scaled
# rectangle, and the keyboard alone chooses and starts a match; the choices come back,
# highlighted, at the next start.
source "$(dirname "$0")/lib.sh"

folder=$(game_folder)
[ -f "$folder/Data/craft_info.dat" ] || fail "no generated game data in $SKARVION_BUILD/game"
command -v Xvfb >/dev/null || { echo "SKIP: no Xvfb for a display of another size"; exit 77; }

XVFB_PID=""
stop_xvfb() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
}
trap 'cleanup; stop_xvfb' EXIT

# use_display WxH: a private X server of that size becomes $DISPLAY.
use_display() {
    : >"$E2E_WORK/display"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$E2E_WORK/display" \
        >"$E2E_WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    wait_for 30 "a private X server of $1" grep -q . "$E2E_WORK/display"
    export DISPLAY=":$(head -n 1 "$E2E_WORK/display")"
    wait_for 30 "the private X server to answer" xdpyinfo
}

# The items: "LEFT TOP HEIGHT NAME" in layout pixels (from the window's top), as laid out.
items() {
    local row n
    for n in 0 1 2 3; do echo "255 $((150 + 50 * n)) 50 team$n"; done
    for n in 0 1 2; do echo "455 $((150 + 50 * n)) 50 ship$n"; done
    for n in 0 1 2 3 4; do echo "655 $((150 + 50 * n)) 50 primary$n"; echo "855 $((150 + 50 * n)) 50 secondary$n"; done
    for n in 0 1 2 3; do echo "1055 $((150 + 50 * n)) 50 rivals$n"; done
    for n in 0 1; do echo "1055 $((378 + 30 * n)) 30 mode$n"; done
    for n in 0 1 2 3; do echo "1055 $((468 + 30 * n)) 30 limit$n"; done
    for n in 0 1 2; do echo "1055 $((618 + 30 * n)) 30 skill$n"; done
    echo "565 700 50 ok"
}
item() { items | awk -v name="$1" '$4 == name {print $1, $2, $3}'; }

# scaled X Y: a layout point (from the top) in the window, scale min(W/1205, H/750).
scaled() { awk -v x="$1" -v y="$2" -v w="$width" -v h="$height" 'BEGIN {
    s = w / 1205; if (h / 750 < s) s = h / 750; if (s > 1) s = 1
    printf "%d %d\n", x * s + 0.5, y * s + 0.5 }'; }

# border FILE NAME: "R G B" of the item's top border, in the middle of its width.
border() {
    local left top _h
    read -r left top _h < <(item "$2")
    read -r x y < <(scaled $((left + 75)) "$top")
    # The scaled border is one or two pixels: the bluest of the rows about its edge.
    for dy in 0 1 -1; do pixel "$1" "$x" "$((y + dy))"; done | sort -k3 -n | tail -n 1
}
blue_border() { border "$@" | awk '{exit !($1 < 110 && $3 > 150)}'; }
lit() { border "$@" | awk '{exit !($1 < 110 && $2 > 150 && $3 > 150)}'; }
unlit() { border "$@" | awk '{exit !($1 < 110 && $2 < 110 && $3 > 150)}'; }
click_item() {
    local left top h
    read -r left top h < <(item "$1")
    read -r x y < <(scaled $((left + 75)) $((top + h / 2)))
    xdotool mousemove "$x" "$y" click 1
}
log_has() { grep -qF -- "$1" "$log"; }
# shown_lit SHOT NAME: a new screenshot named SHOT shows the item NAME highlighted.
shown_lit() { lit "$(screenshot "$1")" "$2"; }

for size in ${MENU_FIT_SIZES:-800x600 1024x768}; do
    use_display "$size"
    width=${size%x*} height=${size#*x}
    export XDG_STATE_HOME="$E2E_WORK/state-$size" XDG_DATA_HOME="$E2E_WORK/data-$size"
    log="$E2E_WORK/events-$size.jsonl"
    SKARVION_SEED=5 SKARVION_SOUND=0 SKARVION_EVENT_LOG="$log" start_game "$folder"
    wait_for 60 "a window named Skarvion on $size" has_game_window
    wait_for 30 "the start line" log_has '"event":"start"'
    wait_for 60 "the menu drawn at $size" shown_lit "menu-$size" team0
    shot=$(screenshot "menu-$size")
    while read -r _l _t _h name; do
        blue_border "$shot" "$name" || fail "$name is not visible at $size: $(border "$shot" "$name")"
    done < <(items)
    # A click in a scaled rectangle.
    click_item rivals2
    wait_for 30 "4 Rivals chosen by a click at $size" shown_lit "click-$size" rivals2
    # The keyboard alone: the focus on Red Team, right to the fifth column, 2 Rivals, Teams,
    # down to OK, Enter.
    press Down Right Right Right Right Down space
    press Down Down Down Down space
    press Down Down Down Down Down Down Down Down Return
    wait_for 30 "the flight chosen by keys at $size" log_has '"rivals":2'
    wait_for 30 "a Teams match at $size" log_has '"mode":"teams"'
    grep -F '"event":"flight"' "$log" | grep -qF '"team":0,"ship":0' || fail "the keys changed other columns"
    press Escape
    wait_game_exit 30
    [ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
    grep -qx 'mode=teams' "$XDG_STATE_HOME/skarvion/choices" || fail "the choices were not remembered"

    # The next start highlights them.
    rm -f "$log"
    SKARVION_SEED=5 SKARVION_SOUND=0 SKARVION_EVENT_LOG="$log" start_game "$folder"
    wait_for 60 "a window named Skarvion on $size again" has_game_window
    remembered() { local s; s=$(screenshot "remembered-$size"); lit "$s" rivals1 && lit "$s" mode1 && unlit "$s" rivals0 && unlit "$s" mode0; }
    wait_for 60 "2 Rivals and Teams highlighted at the next start" remembered
    press Escape
    wait_game_exit 30
    stop_xvfb
done
echo "menu fit test passed"
