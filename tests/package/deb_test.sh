#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# deb_test.sh -- scripts/package builds the source package and the binary packages skarvion (this
# architecture) and skarvion-data (all) through debian/, with Debian's flags and the hardening
# the tool chain offers, no -O3, stripped programs and a dbgsym package; lintian -I --pedantic
# finds nothing in the .dsc or either .deb but the overrides debian/ justifies; the packages hold
# the Debian Games layout, their data is the build's own bytes, the desktop entry, metainfo and
# manual page validate; extracted into a scratch root, the launcher started from another folder
# plays there, writes a relative event log into the folder it was started in, and Escape ends it.
source "$(dirname "$0")/../e2e/lib.sh"
: "${SKARVION_SOURCE:?run through ctest}"
for tool in dpkg-buildpackage dpkg-deb dh lintian git; do
    command -v "$tool" >/dev/null ||
        { echo "SKIP: no $tool (./check installs packages-test.txt)"; exit 77; }
done
git -C "$SKARVION_SOURCE" rev-parse --git-dir >/dev/null 2>&1 ||
    { echo "SKIP: scripts/package needs a git checkout"; exit 77; }

debian_version=$(dpkg-parsechangelog -l "$SKARVION_SOURCE/debian/changelog" -S Version)
version=$(sed -n 's/^project(Skarvion VERSION \([0-9.]*\).*/\1/p' "$SKARVION_SOURCE/CMakeLists.txt")
[ "${debian_version%-*}" = "$version" ] ||
    fail "debian/changelog's upstream version ${debian_version%-*} is not the project's $version"
arch=$(dpkg --print-architecture)
out="$SKARVION_BUILD/package-deb"
"$SKARVION_SOURCE/scripts/package" "$out" >"$E2E_WORK/package.log" 2>&1 ||
    { tail -n 40 "$E2E_WORK/package.log" >&2; fail "scripts/package failed"; }
dsc="$out/skarvion_$debian_version.dsc"
game_deb="$out/skarvion_${debian_version}_$arch.deb"
data_deb="$out/skarvion-data_${debian_version}_all.deb"
dbgsym_deb="$out/skarvion-dbgsym_${debian_version}_$arch.deb"
for file in "$dsc" "$game_deb" "$data_deb" "$dbgsym_deb"; do
    [ -f "$file" ] || fail "no $file; scripts/package said: $(tail -n 5 "$E2E_WORK/package.log")"
done
build_log="$out/build.log"

# lintian, pedantic and with the informational tags: nothing but what debian/ overrides.
lintian -I --pedantic "$dsc" "$game_deb" "$data_deb" 2>&1 |
    grep -v 'running with root privileges' >"$E2E_WORK/lintian" || true
[ ! -s "$E2E_WORK/lintian" ] || { cat "$E2E_WORK/lintian" >&2; fail "lintian reports tags"; }

# The build: CMake's build type None with Debian's flags (no -O3 of Release appended), the
# hardening flags where the compiler takes them, no library linked that nothing calls.
grep -q -- '-DCMAKE_BUILD_TYPE=None' "$build_log" || fail "the build type is not None"
compile=$(grep -m 1 -- '-o CMakeFiles/skarvion.dir/shell/main.cpp.o' "$build_log") ||
    fail "no compile line of shell/main.cpp in the build log"
for flag in -O2 -g -fstack-protector-strong -D_FORTIFY_SOURCE=2 -fstack-clash-protection; do
    grep -qF -- " $flag " <<<"$compile " || fail "main.cpp was compiled without $flag: $compile"
done
if [ "$arch" = amd64 ]; then
    grep -qF -- ' -fcf-protection ' <<<"$compile " || fail "main.cpp was compiled without -fcf-protection"
fi
! grep -qF -- '-O3' <<<"$compile" || fail "-O3 is appended to Debian's flags: $compile"
! grep -q 'could avoid a useless dependency' "$build_log" ||
    fail "a program is linked against a library it does not use: $(grep 'useless dependency' "$build_log")"

# The control fields.
field() { dpkg-deb -f "$1" "$2"; }
[ "$(field "$game_deb" Package)" = skarvion ] || fail "package name $(field "$game_deb" Package)"
[ "$(field "$game_deb" Version)" = "$debian_version" ] || fail "version $(field "$game_deb" Version)"
[ "$(field "$game_deb" Section)" = games ] || fail "section $(field "$game_deb" Section)"
[ "$(field "$data_deb" Architecture)" = all ] || fail "skarvion-data is not Architecture: all"
depends=$(field "$game_deb" Depends)
recommends=$(field "$game_deb" Recommends)
has() { grep -qE "(^|, )$1( |,|$)" <<<"$2"; }
for needed in "skarvion-data \(= $debian_version\)" libglut3.12 libc6 libepoxy0 libx11-6 libfontconfig1 libopenal1 libsdl2-2.0-0 libtomlplusplus3; do
    has "$needed" "$depends" || fail "Depends lacks $needed: $depends"
done
for wanted in x11-utils fonts-dejavu-core fonts-liberation2 fonts-comic-neue; do
    has "$wanted" "$recommends" || fail "Recommends lacks $wanted: $recommends"
    ! has "$wanted" "$depends" || fail "$wanted is a dependency, not a recommendation"
done
for unwanted in libgl1-mesa-dri libglx0 libopengl0; do
    ! has "$unwanted" "$depends" || fail "Depends names $unwanted: $depends"
done
[ "$(field "$game_deb" Description | wc -l)" -gt 3 ] || fail "no extended description"

# Build-Depends come from packages.txt: every build dependency is listed there, and every package
# there is a build dependency, a run-time one of the game, or the compiler (build-essential).
build_depends=$(awk '/^Build-Depends:/ {f = 1; sub(/^Build-Depends:/, ""); print; next}
        f && /^[ \t]/ {print; next} {f = 0}' "$SKARVION_SOURCE/debian/control" |
    sed 's/([^)]*)//g' | tr ',' '\n' | awk 'NF {print $1}' | grep -vx 'debhelper-compat' | sort -u)
[ -n "$build_depends" ] || fail "no Build-Depends in debian/control"
listed=$(sed 's/#.*//' "$SKARVION_SOURCE/packages.txt" | awk 'NF {print $1}' | sort -u)
for package in $build_depends; do
    grep -qx "$package" <<<"$listed" || fail "Build-Depends names $package, which packages.txt lacks"
done
for package in $listed; do
    grep -qx "$package" <<<"$build_depends" || has "$package" "$depends, $recommends" ||
        grep -q "^$package .*# run:" "$SKARVION_SOURCE/packages.txt" || [ "$package" = g++ ] ||
        fail "packages.txt lists $package, which neither the build nor the game's package names"
done

# The files, where Debian's games go, split between the two packages.
root="$E2E_WORK/root"
dpkg-deb -x "$game_deb" "$root"
dpkg-deb -x "$data_deb" "$root"
for file in usr/games/skarvion usr/lib/games/skarvion/skarvion usr/games/skarvion-server \
    usr/lib/games/skarvion/skarvion-server; do
    [ -x "$root/$file" ] || fail "no program /$file"
done
for file in usr/share/games/skarvion/Data/craft_info.dat usr/share/games/skarvion/shield.cg \
    usr/share/doc/skarvion/copyright usr/share/doc/skarvion/changelog.Debian.gz \
    usr/share/doc/skarvion/changelog.gz usr/share/doc/skarvion/README.md.gz \
    usr/share/doc/skarvion-data/README.Debian \
    usr/share/man/man6/skarvion.6.gz usr/share/man/man6/skarvion-server.6.gz \
    usr/share/applications/io.github.skarvion.skarvion.desktop \
    usr/share/metainfo/io.github.skarvion.skarvion.metainfo.xml \
    usr/share/icons/hicolor/48x48/apps/io.github.skarvion.skarvion.png \
    usr/share/icons/hicolor/128x128/apps/io.github.skarvion.skarvion.png \
    usr/share/icons/hicolor/256x256/apps/io.github.skarvion.skarvion.png; do
    [ -f "$root/$file" ] || fail "no /$file in the packages"
done
# (The listings go to files first: grep -q ending a pipe early would fail it under pipefail.)
dpkg-deb -c "$game_deb" >"$E2E_WORK/game-files"
dpkg-deb -c "$data_deb" >"$E2E_WORK/data-files"
dpkg-deb -c "$dbgsym_deb" >"$E2E_WORK/dbgsym-files"
! grep -q ' \./usr/share/games/' "$E2E_WORK/game-files" || fail "skarvion holds the game's data"
! grep -q ' \./usr/\(games\|lib\)/' "$E2E_WORK/data-files" || fail "skarvion-data holds programs"
[ ! -e "$root/usr/lib/games/skarvion/skarvion-inspect" ] || fail "skarvion-inspect is in the package"
# The data built with Debian's flags and build type is the same bytes as this build's.
diff -r "$SKARVION_BUILD/game" "$root/usr/share/games/skarvion" >&2 ||
    fail "the packaged data differs from the generated game folder"
program="$root/usr/lib/games/skarvion/skarvion"
file "$program" | grep -q ', stripped' || fail "the game program is not stripped"
! readelf -S "$program" | grep -q '\.comment' || fail "the game program keeps its .comment section"
readelf -d "$program" | grep -q 'BIND_NOW' || fail "the game program is not linked with -z now"
grep -q '/usr/lib/debug/\.build-id/.*\.debug$' "$E2E_WORK/dbgsym-files" ||
    fail "the dbgsym package holds no debug symbols"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$root/usr/share/doc/skarvion/copyright" || fail "the copyright file is not machine-readable"
for file in watch upstream/metadata source/format; do
    [ -f "$SKARVION_SOURCE/debian/$file" ] || fail "no debian/$file"
done

# The metadata: the desktop entry and the metainfo validate with every warning and hint shown,
# the manual page renders without a warning.
desktop="$root/usr/share/applications/io.github.skarvion.skarvion.desktop"
desktop-file-validate --warn-kde "$desktop" >"$E2E_WORK/desktop" 2>&1 ||
    { cat "$E2E_WORK/desktop" >&2; fail "desktop-file-validate rejects the desktop entry"; }
[ ! -s "$E2E_WORK/desktop" ] || { cat "$E2E_WORK/desktop" >&2; fail "desktop-file-validate has remarks"; }
grep -qx 'Exec=skarvion' "$desktop" || fail "the desktop entry runs $(grep '^Exec=' "$desktop")"
grep -qx 'Icon=io.github.skarvion.skarvion' "$desktop" || fail "the icon is not named after the id"
appstreamcli validate --pedantic --no-net --explain \
    "$root/usr/share/metainfo/io.github.skarvion.skarvion.metainfo.xml" >&2 ||
    fail "appstreamcli rejects the packaged metainfo"
manual=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man6/skarvion.6.gz" \
    2>"$E2E_WORK/man-warnings")
[ ! -s "$E2E_WORK/man-warnings" ] || { cat "$E2E_WORK/man-warnings" >&2; fail "the manual page has warnings"; }
for section in NAME SYNOPSIS OPTIONS FILES ENVIRONMENT BUGS AUTHOR "SEE ALSO"; do
    grep -qx "$section" <<<"$manual" || fail "the manual page has no $section"
done
grep -q '^\.TH SKARVION 6 "[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]"' <(gzip -dc "$root/usr/share/man/man6/skarvion.6.gz") ||
    fail "the manual page's .TH has no date"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man6/skarvion-server.6.gz" \
    >"$E2E_WORK/server-manual" 2>"$E2E_WORK/server-man-warnings"
[ ! -s "$E2E_WORK/server-man-warnings" ] || { cat "$E2E_WORK/server-man-warnings" >&2; fail "the server's manual page has warnings"; }
grep -q 'lib/games/skarvion/skarvion' "$E2E_WORK/server-manual" ||
    fail "the server's manual page does not name the installed server"
# The server's launcher runs the packaged server, with no display.
[ "$(env -u DISPLAY "$root/usr/games/skarvion-server" --version | head -n 1)" = "skarvion-server $version" ] ||
    fail "the server launcher's --version"

# The extracted tree plays: its launcher, started from another folder, runs the game in the data
# folder, and a relative event log lands in the folder the launcher was started in.
launcher="$root/usr/games/skarvion"
[ "$(env -u DISPLAY "$launcher" --version | head -n 1)" = "skarvion $version" ] ||
    fail "the launcher's --version"
elsewhere="$E2E_WORK/elsewhere"
mkdir -p "$elsewhere"
(cd "$elsewhere" && SKARVION_EVENT_LOG=events.jsonl exec "$launcher" >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr") &
GAME_PID=$!
launched_game_plays "$program" "$root/usr/share/games/skarvion"
grep -q '"event":"start"' "$elsewhere/events.jsonl" ||
    fail "no event log in the folder the launcher was started in: $(ls "$elsewhere")"
[ ! -e "$root/usr/share/games/skarvion/events.jsonl" ] || fail "the event log went to the data folder"
echo "package test passed: $dsc $game_deb $data_deb"
