#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# metainfo_test.sh -- the AppStream metainfo the build writes passes `appstreamcli validate
# --no-net`, names the desktop entry it launches, and lists every release of CHANGELOG.md, newest
# first, with the project's version at the top.
set -euo pipefail
: "${SKARVION_BUILD:?run through ctest}"
: "${SKARVION_SOURCE:?run through ctest}"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v appstreamcli >/dev/null || { echo "SKIP: no appstreamcli (package appstream)"; exit 77; }
id=io.github.skarvion.skarvion
metainfo="$SKARVION_BUILD/packaging/$id.metainfo.xml"
[ -f "$metainfo" ] || fail "the build wrote no $metainfo"

appstreamcli validate --no-net --explain "$metainfo" >&2 || fail "appstreamcli rejects the metainfo"
grep -qF "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
grep -qF "<content_rating type=\"oars-1.1\">" "$metainfo" || fail "no OARS content rating"
for shot in docs/screenshot-menu.png docs/screenshot-flight.png; do
    [ -f "$SKARVION_SOURCE/$shot" ] || fail "the README's $shot is gone"
    grep -qF "/$shot</image>" "$metainfo" || fail "the metainfo does not show $shot"
done

releases=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo" | sed 's/<release version="\([^"]*\)" date="\([^"]*\)"/\1 \2/')
changelog=$(sed -n 's/^## \[\([0-9][^]]*\)\] - \([0-9-]*\).*/\1 \2/p' "$SKARVION_SOURCE/CHANGELOG.md")
[ -n "$changelog" ] || fail "CHANGELOG.md has no release headings"
[ "$releases" = "$changelog" ] || fail "releases in the metainfo:
$releases
in CHANGELOG.md:
$changelog"
version=$(sed -n 's/^project(Skarvion VERSION \([0-9.]*\).*/\1/p' "$SKARVION_SOURCE/CMakeLists.txt")
[ "${releases%% *}" = "$version" ] || fail "the newest release is not the project's version $version"
echo "metainfo test passed"
