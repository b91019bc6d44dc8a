# SPDX-License-Identifier: MIT
# pursuit.sh -- flying toward the rivals as a player would, for the end-to-end tests of a fight:
# the combat HUD's marks found in a screenshot by channel thresholds (-fx over a screenshot takes
# seconds on two cores and starves the game), and the mouse look turned toward them. Sourced
# after lib.sh, under the X server the game shows on.

read -r sw sh < <(screen_size | tr x ' ')

# tinted_pixels FILE TINT: pixels of one pure channel above the HUD. TINT is G or B, the green
# or blue team's tint on a rival's hull (the player flies red, the rivals blue, green, white,
# blue). Neither the rocks (brown grey), the sky nor the red craft's own cockpit have any: the
# run without rivals checks that. A channel above 90 % is the combat HUD's own pure colour, left out.
tinted_pixels() {
    local others
    others=$(tr -d "$2" <<<RGB)
    convert "$1" -crop "${sw}x$((sh - 70))+0+0" +repage \
        \( -clone 0 -channel "$2" -separate +channel -threshold 20% \) \
        \( -clone 0 -channel "$2" -separate +channel -threshold 90% -negate \) \
        \( -clone 0 -channel "${others:0:1}" -separate +channel -threshold 5% -negate \) \
        \( -clone 0 -channel "${others:1:1}" -separate +channel -threshold 5% -negate \) \
        -delete 0 -evaluate-sequence min -format "%[fx:int(mean * w * h + 0.5)]" info:
}
rival_pixels() { echo $(($(tinted_pixels "$1" G) + $(tinted_pixels "$1" B))); }
# hud_mask FILE MASK: white where the view above the HUD strip has the combat HUD's pure blue or
# green (drawn unlit: a hull's lit, textured tint is never that pure), black elsewhere. Channel
# thresholds, not -fx: on a two-core machine -fx over a screenshot takes seconds and starves the game.
hud_mask() {
    convert "$1" -crop "${sw}x$((sh - 70))+0+0" +repage \
        \( -clone 0 -channel R -separate +channel -threshold 10% -negate \) \
        \( -clone 0 -channel G -separate +channel -threshold 90% \) \
        \( -clone 0 -channel G -separate +channel -threshold 10% -negate \) \
        \( -clone 0 -channel B -separate +channel -threshold 90% \) \
        \( -clone 0 -channel B -separate +channel -threshold 10% -negate \) \
        -delete 0 \( -clone 0,2,3 -evaluate-sequence min \) \( -clone 0,1,4 -evaluate-sequence min \) \
        -delete 0-4 -evaluate-sequence max "$2"
}
# mask_count MASK CROP: the mask's lit pixels in the crop (WxH+X+Y), and their bounding box.
mask_count() {
    convert "$1" -crop "$2" +repage -format "%[fx:int(mean * w * h + 0.5)] %@" info: 2>/dev/null
}
# The markers sit 28 pixels in from the window's edges (above the 70-pixel strip), the brackets
# well inside.
view_h=$((sh - 70))
inner="$((sw - 160))x$((view_h - 160))+80+80"

# The player in the test flies as a player would: toward the nearest marker at the window's edge
# until a rival is in view, then keeps the bracket near the cross. Turning is by the mouse look:
# the pointer's offset from the middle sets the turn rate.
aim_at() {
    local dx=$1 dy=$2 reach=420
    [ "$dx" -gt "$reach" ] && dx=$reach; [ "$dx" -lt "-$reach" ] && dx=-$reach
    [ "$dy" -gt "$reach" ] && dy=$reach; [ "$dy" -lt "-$reach" ] && dy=-$reach
    xdotool mousemove "$((sw / 2 + dx))" "$((sh / 2 + dy))"
}
centre_view() { xdotool mousemove "$((sw / 2))" "$((sh / 2))"; }
# box_middle BOX: "X Y" of a WxH+X+Y box's middle.
box_middle() { tr 'x+' '  ' <<<"$1" | awk '{print int($3 + $1 / 2), int($4 + $2 / 2)}'; }
# steer MASK: turns toward what the mask shows; prints "bracket" when a rival is bracketed.
steer() {
    local mask=$1 count box x y best=0 way=""
    read -r count box < <(mask_count "$mask" "$inner")
    if [ "${count:-0}" -gt 40 ]; then
        read -r x y < <(box_middle "$box")
        aim_at "$(((x + 80 - sw / 2) * 2))" "$(((y + 80 - view_h / 2) * 2))"
        echo bracket
        return
    fi
    for strip in "left 80x${view_h}+0+0" "right 80x${view_h}+$((sw - 80))+0" \
        "up ${sw}x80+0+0" "down ${sw}x80+0+$((view_h - 80))"; do
        read -r count _ < <(mask_count "$mask" "${strip#* }")
        [ "${count:-0}" -gt "$best" ] && best=$count way=${strip%% *}
    done
    case $way in
    left) aim_at -420 0 ;; right) aim_at 420 0 ;; up) aim_at 0 -420 ;; down) aim_at 0 420 ;;
    *) centre_view ;;
    esac
}
# pursue [tinted]: one look (kept among the artifacts as $PURSUIT_SHOT.png) and one turn; true
# when a rival is bracketed (and, with "tinted", its hull shows in its team's tint in the same
# picture).
pursue() {
    local shot mask="$E2E_WORK/pursue.png"
    shot="$E2E_WORK/look.png"
    import -window root "$shot"
    cp "$shot" "$E2E_ARTIFACTS/${PURSUIT_SHOT:-pursuit}.png" 2>/dev/null || true
    hud_mask "$shot" "$mask"
    [ "$(steer "$mask")" = bracket ] || return 1
    [ "${1:-}" != tinted ] || [ "$(rival_pixels "$shot")" -gt 30 ]
}
