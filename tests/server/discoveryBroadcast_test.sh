#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# discoveryBroadcast_test.sh -- the Join screen's broadcast finds a server on the local network:
# two network namespaces made here (a server side and a player side, joined by a veth pair with
# addresses of this test's own, 10.213.7.0/24), skarvion-server --discovery in one, the probe's
# broadcast from the other. Nothing is sent in the machine's own namespace. Skips (status 77),
# saying why, where namespaces cannot be made (no root, no ip).
#   discoveryBroadcast_test.sh SERVER PROBE GAME_DIR
set -euo pipefail
server=$(realpath "$1") probe=$(realpath "$2") game=$(realpath "$3")
skip() {
    echo "SKIP: $*"
    exit 77
}
[ "$(id -u)" = 0 ] || skip "network namespaces need root"
command -v ip >/dev/null || skip "no ip(8) (iproute2)"

run="$$-$RANDOM"
side_server="skarvion-disc-s-$run" side_player="skarvion-disc-p-$run"
work=$(mktemp -d)
server_pid=""
cleanup() {
    if [ -n "$server_pid" ]; then
        kill -TERM "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    ip netns del "$side_server" 2>/dev/null || true
    ip netns del "$side_player" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

ip netns add "$side_server" 2>/dev/null || skip "cannot make a network namespace"
ip netns add "$side_player"
# Both ends are made inside the namespaces: the machine's own never holds them.
ip -n "$side_server" link add veth0 type veth peer name veth1 netns "$side_player"
ip -n "$side_server" addr add 10.213.7.1/24 dev veth0
ip -n "$side_player" addr add 10.213.7.2/24 dev veth1
ip -n "$side_server" link set lo up
ip -n "$side_server" link set veth0 up
ip -n "$side_player" link set veth1 up

(cd "$game" && exec ip netns exec "$side_server" "$server" --discovery --name="Netns Base" \
    --mode=teams --kills=20 --rivals=0 --players=6 --status=0 >"$work/server.log" 2>&1) &
server_pid=$!

# Listening once its start line says so (generous: the machine may be busy).
for _ in $(seq 1 600); do
    grep -q "discovery on UDP port 26278" "$work/server.log" && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
done
if ! grep -q "discovery on UDP port 26278" "$work/server.log"; then
    echo "FAIL: the server did not say discovery is on:"
    cat "$work/server.log"
    exit 1
fi

if ! ip netns exec "$side_player" "$probe" broadcast 26278 30 >"$work/found" 2>"$work/probe.log"; then
    echo "FAIL: no server answered the broadcast:"
    cat "$work/probe.log" "$work/server.log"
    exit 1
fi
expected="10.213.7.1 26277 Netns Base|Teams, 20 kills|0/6"
if ! grep -qxF "$expected" "$work/found"; then
    echo "FAIL: expected '$expected', found:"
    cat "$work/found"
    exit 1
fi
echo "PASS: the broadcast found: $(cat "$work/found")"
