#!/usr/bin/env bash
# Runs a command as a client of a headless Wayland compositor (sway on its headless
# back end) with one output at the given scale, and stops the compositor afterwards.
# Usage: wayland-session.sh SCALE COMMAND [ARG...]
# Where no compositor can start, says why and exits 77, which the tests count as skipped.
set -euo pipefail
scale=$1
shift

skip() {
    echo "SKIPPED: no headless Wayland compositor: $*" >&2
    exit 77
}
command -v sway >/dev/null || skip "sway is not installed (scripts/deps installs it)"
[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ] \
    || skip "Qt's Wayland platform plugin is not installed (qt6-wayland)"

# sway refuses to run as root: it then runs as nobody, in a directory of that user's own.
user=$(id -un)
[ "$(id -u)" -eq 0 ] && user=nobody
dir=$(mktemp -d /tmp/wayland-session.XXXXXX)
chmod 0700 "$dir"
# The output keeps 1200 x 900 logical pixels at every scale.
mode=$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 1200 * s, 900 * s }')
# The pointer that the VNC server adds would show its cursor in screenshots: hidden at once.
printf 'output HEADLESS-1 resolution %s scale %s\ndefault_border none\nseat * hide_cursor 100\n' "$mode" "$scale" \
    >"$dir/config"
chown -R "$user" "$dir"
# setpriv changes the user and runs sway in its own place, so $! is sway itself.
as_user=()
[ "$user" != "$(id -un)" ] && as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups)

"${as_user[@]}" env -i PATH="$PATH" HOME="$dir" XDG_RUNTIME_DIR="$dir" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$dir/config" >"$dir/sway.log" 2>&1 &
sway_pid=$!
pids=($sway_pid)
client_runtime=""
# Stops what the session started: politely, then for good after 5 s.
stop() {
    kill "${pids[@]}" 2>/dev/null || true
    for _ in $(seq 50); do
        local alive=0
        for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
        [ $alive -eq 0 ] && break
        sleep 0.1
    done
    kill -KILL "${pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$dir" ${client_runtime:+"$client_runtime"}
}
trap stop EXIT

socket=""
for _ in $(seq 100); do
    socket=$(find "$dir" -maxdepth 1 -name 'wayland-*' -type s | head -n 1)
    [ -n "$socket" ] && break
    kill -0 $sway_pid 2>/dev/null || break
    sleep 0.1
done
[ -n "$socket" ] || skip "sway did not start: $(tail -n 3 "$dir/sway.log" | tr '\n' ' ')"

# The client runs as the caller, in a runtime directory of its own; an absolute
# WAYLAND_DISPLAY names the compositor's socket.
client_runtime=$(mktemp -d /tmp/wayland-client.XXXXXX)
chmod 0700 "$client_runtime"
# A keyboard for the tests: wayvnc types what a VNC client sends through the compositor's
# virtual keyboard. Without it the tests of real keys say that they are skipped.
vnc=()
if command -v wayvnc >/dev/null; then
    env WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$client_runtime" \
        wayvnc --unix-socket "$client_runtime/vnc" >"$client_runtime/wayvnc.log" 2>&1 &
    vnc_pid=$!
    pids=($vnc_pid $sway_pid)
    for _ in $(seq 100); do
        [ -S "$client_runtime/vnc" ] && break
        kill -0 $vnc_pid 2>/dev/null || break
        sleep 0.1
    done
    [ -S "$client_runtime/vnc" ] && vnc=(TESSAGLYPH_VNC_SOCKET="$client_runtime/vnc")
fi
# The view draws through shared-memory buffers and needs no EGL. Left to itself, Qt's Wayland
# client sets up EGL all the same, and what that loads depends on the machine: with Mesa's
# software driver, an allocation that the leak checker reports once the driver has been
# unloaded, where no suppression can name it. So the client is told to use no client buffer
# integration: every window takes the shared-memory path on every machine. Qt says so in two
# warnings of its own, which are dropped here, and only those: the session adds nothing to
# the client's stderr.
run_client() {
    local client_status=0
    env -u DISPLAY -u QT_SCALE_FACTOR WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$client_runtime" \
        QT_QPA_PLATFORM=wayland QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none "${vnc[@]}" "$@" \
        2>"$client_runtime/client.err" || client_status=$?
    grep -v -x -e 'qt\.qpa\.wayland: Failed to load client buffer integration: "none"' \
        -e 'qt\.qpa\.wayland: Available client buffer integrations: .*' "$client_runtime/client.err" >&2 || true
    return $client_status
}
status=0
run_client "$@" || status=$?
# Qt 6.4's Wayland client frees a queued event twice when its event thread and the GUI
# thread race (libwayland then aborts in wl_proxy_unref); a loaded machine makes the race
# likelier. That abort, and only that one, earns the tests a second run.
if [ $status -ne 0 ] && grep -q "wl_proxy_unref: Assertion" "$client_runtime/client.err"; then
    echo "== Qt's Wayland client aborted in wl_proxy_unref (its own race): running once more" >&2
    status=0
    run_client "$@" || status=$?
fi
exit $status
