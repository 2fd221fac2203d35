#!/usr/bin/env bash
# session.sh COMMAND… — runs COMMAND inside a headless Wayland desktop of its own: sway (headless
# backend, one 1280×720 output), PipeWire with WirePlumber, and the desktop portal with its wlroots
# back end, all on a private session bus. Everything started here is stopped when COMMAND ends.
# sway will not run as root, so it runs as nobody in a runtime folder it owns; root clients can
# still connect to its socket.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
base=$(mktemp -d /tmp/vellorand-wayland.XXXXXX)
chmod 755 "$base"
export XDG_RUNTIME_DIR=$base/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
  for ((i=${#pids[@]}-1; i>=0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  # The portal starts the document portal through the bus, which mounts its file system here.
  if mountpoint -q "$XDG_RUNTIME_DIR/doc" 2>/dev/null; then fusermount3 -uz "$XDG_RUNTIME_DIR/doc" || true; fi
  rm -rf "$base"
}
trap cleanup EXIT

# Waits until `test` succeeds, up to 30 s: each service is waited for by what proves it ready.
wait_for() {
  local what=$1; shift
  for _ in $(seq 300); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "wayland session: $what did not come up" >&2
  for f in "$base"/*.log; do echo "== $f" >&2; tail -n 20 "$f" >&2; done
  return 1
}

dbus-daemon --session --address="unix:path=$XDG_RUNTIME_DIR/bus" --nofork --nopidfile >"$base/dbus.log" 2>&1 &
pids+=($!)
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
wait_for "the session bus" test -S "$XDG_RUNTIME_DIR/bus"

cat >"$base/sway.cfg" <<CFG
output HEADLESS-1 resolution ${WAYLAND_TEST_SIZE:-1280x720} position 0 0
default_border none
CFG
chown 65534:65534 "$XDG_RUNTIME_DIR"
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  setpriv --reuid=65534 --regid=65534 --clear-groups sway -c "$base/sway.cfg" >"$base/sway.log" 2>&1 &
pids+=($!)
export WAYLAND_DISPLAY=wayland-1 XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway
wait_for "sway" test -S "$XDG_RUNTIME_DIR/wayland-1"
export SWAYSOCK
wait_for "sway's IPC" bash -c 'ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock'
SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock)

pipewire >"$base/pipewire.log" 2>&1 &
pids+=($!)
wait_for "PipeWire" test -S "$XDG_RUNTIME_DIR/pipewire-0"
WIREPLUMBER_DEBUG=${WIREPLUMBER_DEBUG:-2} wireplumber >"$base/wireplumber.log" 2>&1 &
pids+=($!)

# The portal's picker is told to take the one output without asking.
cat >"$base/xdpw.cfg" <<CFG
[screencast]
chooser_type=none
output_name=HEADLESS-1
max_fps=60
CFG
# Without a GPU the portal must copy frames into shared memory (see screencopy_shm_only.c).
LD_PRELOAD=${VELLORAND_SCREENCOPY_SHIM:?the path of the built screencopy_shm_only.so} \
  /usr/libexec/xdg-desktop-portal-wlr -l ${XDPW_LOG_LEVEL:-INFO} -c "$base/xdpw.cfg" >"$base/xdpw.log" 2>&1 &
pids+=($!)
wait_for "the wlroots portal" gdbus wait --session --timeout 1 org.freedesktop.impl.portal.desktop.wlr
/usr/libexec/xdg-desktop-portal >"$base/portal.log" 2>&1 &
pids+=($!)
wait_for "the desktop portal" gdbus wait --session --timeout 1 org.freedesktop.portal.Desktop

export VELLORAND_WAYLAND_SESSION_LOGS=$base
"$@"
