#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# spdx_test.sh -- every tracked source, script and CMake file carries the licence line in its
# first 3 lines (scripts/spdx --check; scripts/spdx adds what is missing). Skips outside a git
# checkout, where there is no list of tracked files.
set -euo pipefail
: "${SKARVION_SOURCE:?run through ctest}"
command -v git >/dev/null || { echo "SKIP: no git to list the tracked files"; exit 77; }
exec "$SKARVION_SOURCE/scripts/spdx" --check
