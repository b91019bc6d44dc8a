#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# deb_test.sh -- scripts/package builds skarvion_VERSION_ARCH.deb; lintian finds no error in it;
# it holds the Debian Games layout with stripped programs, the copyright file, the changelog, the
# compressed manual page, the desktop entry, the icons and the metainfo, and depends on what the
# game runs (libraries, xmessage, fonts); extracted with dpkg-deb -x into a temporary folder, its
# launcher starts the game there, the window appears and Escape ends it with 0.
source "$(dirname "$0")/../e2e/lib.sh"
: "${SKARVION_SOURCE:?run through ctest}"
for tool in dpkg-deb dpkg-shlibdeps lintian cpack; do
    command -v "$tool" >/dev/null ||
        { echo "SKIP: no $tool (./check installs packages-test.txt)"; exit 77; }
done

version=$(sed -n 's/^project(Skarvion VERSION \([0-9.]*\).*/\1/p' "$SKARVION_SOURCE/CMakeLists.txt")
arch=$(dpkg --print-architecture)
out="$SKARVION_BUILD/package-deb"
"$SKARVION_SOURCE/scripts/package" "$out" >"$E2E_WORK/package.log" 2>&1 ||
    { tail -n 40 "$E2E_WORK/package.log" >&2; fail "scripts/package failed"; }
deb="$out/skarvion_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $deb; scripts/package said: $(tail -n 5 "$E2E_WORK/package.log")"

# lintian: no error (warnings and notes are shown, and allowed).
lintian_status=0
lintian --fail-on error --display-info "$deb" >"$E2E_WORK/lintian" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$E2E_WORK/lintian" >&2 || true
[ "$lintian_status" = 0 ] && ! grep -q '^E: ' "$E2E_WORK/lintian" || fail "lintian reports errors"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = skarvion ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "package version $(field Version), expected $version"
[ "$(field Section)" = games ] || fail "section $(field Section)"
depends=$(field Depends)
for needed in x11-utils fonts-dejavu-core fonts-liberation2 fonts-comic-neue libglut3.12 libc6 \
    libepoxy0 libx11-6 libfontconfig1; do
    grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[ "$(field Description | wc -l)" -gt 3 ] || fail "no extended description"

# The files, where Debian's games go.
root="$E2E_WORK/root"
dpkg-deb -x "$deb" "$root"
for file in usr/games/skarvion usr/lib/games/skarvion/skarvion usr/lib/games/skarvion/skarvion-inspect; do
    [ -x "$root/$file" ] || fail "no program /$file"
done
for file in usr/share/games/skarvion/Data/craft_info.dat usr/share/games/skarvion/shield.cg \
    usr/share/doc/skarvion/copyright usr/share/doc/skarvion/changelog.gz \
    usr/share/man/man6/skarvion.6.gz usr/share/applications/io.github.skarvion.Skarvion.desktop \
    usr/share/metainfo/io.github.skarvion.Skarvion.metainfo.xml \
    usr/share/icons/hicolor/48x48/apps/skarvion.png \
    usr/share/icons/hicolor/128x128/apps/skarvion.png \
    usr/share/icons/hicolor/256x256/apps/skarvion.png; do
    [ -f "$root/$file" ] || fail "no /$file in the package"
done
diff -r "$SKARVION_BUILD/game" "$root/usr/share/games/skarvion" >&2 ||
    fail "the packaged data differs from the generated game folder"
for program in skarvion skarvion-inspect; do
    file "$root/usr/lib/games/skarvion/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
head -n 1 "$root/usr/share/doc/skarvion/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not machine-readable"
grep -qx 'License: MIT' "$root/usr/share/doc/skarvion/copyright" || fail "the copyright file names no MIT licence"
gzip -dc "$root/usr/share/doc/skarvion/changelog.gz" | head -n 1 |
    grep -qx "skarvion ($version) unstable; urgency=medium" || fail "the changelog does not start with $version"
gzip -dc "$root/usr/share/man/man6/skarvion.6.gz" | grep -qF '/usr/share/games/skarvion' ||
    fail "the manual page does not name /usr/share/games/skarvion"
desktop="$root/usr/share/applications/io.github.skarvion.Skarvion.desktop"
grep -qx 'Exec="/usr/games/skarvion"' "$desktop" || fail "the desktop entry runs $(grep '^Exec=' "$desktop")"
grep -qx 'StartupWMClass=Skarvion' "$desktop" || fail "no StartupWMClass=Skarvion in the desktop entry"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" >&2 || fail "desktop-file-validate rejects the desktop entry"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.skarvion.Skarvion.metainfo.xml" >&2 ||
        fail "appstreamcli rejects the packaged metainfo"
fi

# The extracted tree plays: its launcher finds the game and the data beside itself.
launcher="$root/usr/games/skarvion"
[ "$(env -u DISPLAY "$launcher" --version)" = "skarvion $version" ] || fail "the launcher's --version"
mkdir -p "$E2E_WORK/elsewhere"
(cd "$E2E_WORK/elsewhere" && exec "$launcher" >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr") &
GAME_PID=$!
launched_game_plays "$root/usr/lib/games/skarvion/skarvion" "$root/usr/share/games/skarvion"
echo "package test passed: $deb"
