#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# metainfo_test.sh -- the AppStream metainfo the build writes passes `appstreamcli validate
# --pedantic --no-net`, names the desktop entry it launches, has what a store reviewer asks for (a
# short summary, the developer's id, branding colours, the help and source URLs, 1920 x 1080
# screenshots at the release's tag), and lists every release of CHANGELOG.md, newest first, with
# the project's version at the top and the players' paragraph as its notes.
set -euo pipefail
: "${SKARVION_BUILD:?run through ctest}"
: "${SKARVION_SOURCE:?run through ctest}"
work=$(mktemp -d "${TMPDIR:-/tmp}/skarvion-metainfo.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v appstreamcli >/dev/null || { echo "SKIP: no appstreamcli (package appstream)"; exit 77; }
id=io.github.skarvion.skarvion
metainfo="$SKARVION_BUILD/packaging/$id.metainfo.xml"
[ -f "$metainfo" ] || fail "the build wrote no $metainfo"

appstreamcli validate --pedantic --no-net --explain "$metainfo" >"$work/validate" 2>&1 ||
    { cat "$work/validate" >&2; fail "appstreamcli rejects the metainfo"; }
# Only remarks of the informational kind, and of those only bookworm's appstream (0.16) not
# knowing <developer> yet, which AppStream 1.0 reads.
remarks=$(grep '^[EWIP]: ' "$work/validate" | grep -v '^I: .*unknown-tag developer$' || true)
[ -z "$remarks" ] || fail "appstreamcli remarks: $remarks"
grep -qF "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
grep -qF "<content_rating type=\"oars-1.1\">" "$metainfo" || fail "no OARS content rating"
version=$(sed -n 's/^project(Skarvion VERSION \([0-9.]*\).*/\1/p' "$SKARVION_SOURCE/CMakeLists.txt")
for shot in docs/screenshot-menu.png docs/screenshot-flight.png; do
    [ -f "$SKARVION_SOURCE/$shot" ] || fail "the README's $shot is gone"
    grep -qF "/v$version/$shot</image>" "$metainfo" ||
        fail "the metainfo does not show $shot at the release's tag v$version"
    if command -v identify >/dev/null; then
        [ "$(identify -format '%wx%h' "$SKARVION_SOURCE/$shot")" = 1920x1080 ] ||
            fail "$shot is $(identify -format '%wx%h' "$SKARVION_SOURCE/$shot"), not 1920x1080"
    fi
done
summary=$(sed -n 's|.*<summary>\(.*\)</summary>.*|\1|p' "$metainfo")
[ -n "$summary" ] && [ "${#summary}" -le 35 ] || fail "the summary '$summary' is not 1 to 35 characters"
for wanted in '<developer id="' '<color type="primary" scheme_preference="light">' \
    '<color type="primary" scheme_preference="dark">' '<url type="vcs-browser">https://' \
    '<url type="help">https://' '<url type="bugtracker">https://'; do
    grep -qF "$wanted" "$metainfo" || fail "the metainfo has no $wanted"
done

releases=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo" | sed 's/<release version="\([^"]*\)" date="\([^"]*\)"/\1 \2/')
changelog=$(sed -n 's/^## \[\([0-9][^]]*\)\] - \([0-9-]*\).*/\1 \2/p' "$SKARVION_SOURCE/CHANGELOG.md")
[ -n "$changelog" ] || fail "CHANGELOG.md has no release headings"
[ "$releases" = "$changelog" ] || fail "releases in the metainfo:
$releases
in CHANGELOG.md:
$changelog"
[ "${releases%% *}" = "$version" ] || fail "the newest release is not the project's version $version"
# The newest release's notes are its paragraph for players, not the developers' list.
notes=$(awk '/^## \[[0-9]/ {n++; next} n == 1 && /^### / {exit} n == 1 && NF {print}' \
    "$SKARVION_SOURCE/CHANGELOG.md" | tr -d '`' | tr '\n' ' ' | sed 's/ *$//')
[ -n "$notes" ] || fail "CHANGELOG.md's newest release has no paragraph for players"
grep -qF "<p>${notes//&/&amp;}</p>" "$metainfo" || fail "the newest release's notes are not its paragraph"
echo "metainfo test passed"
