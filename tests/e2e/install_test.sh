# SPDX-License-Identifier: MIT
# install_test.sh -- `cmake --install` into a fresh prefix gives a game that starts from any folder,
# also once the prefix has been moved; the desktop entry validates and the manual page renders.
source "$(dirname "$0")/lib.sh"

# Shell-special characters in the prefix: the launcher and the desktop entry must quote it.
prefix="$E2E_WORK/first prefix \$it's"

# Installing rewrites the build's install_manifest.txt, which the user may still need to uninstall
# a real installation: keep theirs and restore it before anything can fail.
manifest="$SKARVION_BUILD/install_manifest.txt"
[ ! -f "$manifest" ] || cp -p "$manifest" "$E2E_WORK/user-manifest"
install_status=0
cmake --install "$SKARVION_BUILD" --prefix "$prefix" >"$E2E_WORK/install.log" 2>&1 ||
    install_status=$?
cp "$manifest" "$E2E_WORK/manifest" 2>/dev/null || : >"$E2E_WORK/manifest"
if [ -f "$E2E_WORK/user-manifest" ]; then
    cp -p "$E2E_WORK/user-manifest" "$manifest"
else
    rm -f "$manifest"
fi
[ "$install_status" = 0 ] || { cat "$E2E_WORK/install.log" >&2; fail "cmake --install failed"; }

# What is installed, and the manifest that uninstalling goes by lists exactly that.
[ -x "$prefix/bin/skarvion" ] || fail "no launcher bin/skarvion"
[ -x "$prefix/libexec/skarvion/skarvion" ] || fail "no game program libexec/skarvion/skarvion"
if [ -x "$SKARVION_BUILD/skarvion-inspect" ]; then
    [ -x "$prefix/libexec/skarvion/skarvion-inspect" ] || fail "skarvion-inspect not installed"
fi
diff -r "$SKARVION_BUILD/game" "$prefix/share/skarvion" >&2 ||
    fail "share/skarvion differs from the generated game folder"
desktop="$prefix/share/applications/io.github.skarvion.skarvion.desktop"
manual="$prefix/share/man/man6/skarvion.6"
[ -f "$desktop" ] || fail "no desktop entry share/applications/io.github.skarvion.skarvion.desktop"
[ -f "$prefix/share/metainfo/io.github.skarvion.skarvion.metainfo.xml" ] || fail "no AppStream metainfo"
cmp "$SKARVION_SOURCE/LICENSE" "$prefix/share/doc/skarvion/LICENSE" || fail "the licence is not in share/doc/skarvion"
cmp "$SKARVION_SOURCE/README.md" "$prefix/share/doc/skarvion/README.md" || fail "the README is not in share/doc/skarvion"
[ -f "$manual" ] || fail "no manual page share/man/man6/skarvion.6"
for size in 48x48 128x128 256x256; do
    cmp "$SKARVION_BUILD/icons/$size/apps/skarvion.png" \
        "$prefix/share/icons/hicolor/$size/apps/io.github.skarvion.skarvion.png" ||
        fail "the $size icon is not installed under the application id"
done
find "$prefix" \( -type f -o -type l \) | sort >"$E2E_WORK/installed"
sort "$E2E_WORK/manifest" >"$E2E_WORK/listed"
diff "$E2E_WORK/installed" "$E2E_WORK/listed" >&2 ||
    fail "install_manifest.txt does not list exactly the installed files (< installed, > listed)"

# The desktop entry is valid and starts this launcher: undo the string escapes, then Exec's quoting.
desktop-file-validate "$desktop" >&2 || fail "desktop-file-validate rejects the desktop entry"
grep -qx 'Categories=Game;ActionGame;' "$desktop" || fail "desktop entry categories"
grep -qx 'StartupWMClass=Skarvion' "$desktop" || fail "the desktop entry does not name the window's class"
exec_line=$(grep '^Exec=' "$desktop") || fail "desktop entry without Exec"
value=${exec_line#Exec=}
value=${value//\\\\/\\}
[[ $value == \"*\" ]] || fail "Exec is not one quoted argument: $exec_line"
value=${value:1:${#value}-2}
value=$(printf '%s' "$value" | sed -e 's/\\\(.\)/\1/g' -e 's/%%/%/g')
[ "$value" = "$prefix/bin/skarvion" ] || fail "Exec runs '$value', expected '$prefix/bin/skarvion'"

# The manual page: no groff warnings, and man finds and renders it from the prefix.
if command -v groff >/dev/null; then
    warnings=$(groff -man -ww -z -Tutf8 "$manual" 2>&1)
    [ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
fi
if command -v man >/dev/null; then
    page=$(MANPAGER=cat MANWIDTH=100 man -M "$prefix/share/man" 6 skarvion 2>&1) ||
        fail "man cannot show skarvion(6): $page"
    for heading in NAME SYNOPSIS OPTIONS CONTROLS "EXIT STATUS" FILES; do
        grep -q "^$heading" <<<"$page" || fail "the manual page has no $heading section"
    done
    grep -qF -- "$prefix/share/skarvion" <<<"$page" || fail "the manual page does not name the game folder"
fi

# Moved elsewhere and started through a symbolic link on PATH from an unrelated folder, with a GLUT
# option passed through, the launcher still finds the game and its data.
moved="$E2E_WORK/moved prefix"
mv "$prefix" "$moved"
mkdir -p "$E2E_WORK/elsewhere" "$E2E_WORK/links"
ln -s "$moved/bin/skarvion" "$E2E_WORK/links/skarvion"
(cd "$E2E_WORK/elsewhere" && PATH="$E2E_WORK/links:$PATH" exec skarvion -display "$DISPLAY" \
    >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr") &
GAME_PID=$!
launched_game_plays "$moved/libexec/skarvion/skarvion" "$moved/share/skarvion"

# --help and --version through the launcher: no window, and the help names the data folder.
version=$(env -u DISPLAY "$moved/bin/skarvion" --version) || fail "the launcher's --version failed"
[[ $version == "skarvion "[0-9]* ]] || fail "the launcher's --version printed '$version'"
env -u DISPLAY "$moved/bin/skarvion" --help >"$E2E_WORK/help" || fail "the launcher's --help failed"
grep -qF "$moved/share/skarvion" "$E2E_WORK/help" || fail "--help does not name the installed data folder"

# Without its data folder the launcher says so and fails instead of starting the game elsewhere.
mv "$moved/share/skarvion" "$E2E_WORK/data-away"
launcher_status=0
"$moved/bin/skarvion" >"$E2E_WORK/launcher.out" 2>&1 || launcher_status=$?
[ "$launcher_status" = 1 ] || fail "launcher without data ended with $launcher_status, expected 1"
grep -qF "data folder" "$E2E_WORK/launcher.out" || fail "launcher without data: $(cat "$E2E_WORK/launcher.out")"
echo "install test passed"
