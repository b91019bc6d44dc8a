#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# links_without_window_test.sh -- a program on the core alone loads no GL, GLU, GLUT, X11 or
# OpenAL library, and runs with no display
set -euo pipefail
program=$1
shift
libraries=$(ldd "$program")
if grep -E 'lib(GL|GLU|GLX|EGL|OpenGL|glut|X11|xcb|openal|epoxy)[.-]' <<<"$libraries"; then
    echo "$program loads window, GL or sound libraries (above)" >&2
    exit 1
fi
env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" >/dev/null
echo "$(basename "$program"): $(grep -c . <<<"$libraries") libraries, none of a window; ran without a display"
