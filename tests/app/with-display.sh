#!/usr/bin/env bash
# Runs a command with a private X server (Xvfb, Mesa's software OpenGL) so window tests
# need no screen and never open windows on a developer's desktop. The server picks a free
# display number itself (-displayfd), so parallel test runs cannot race for one. Sound
# goes to SDL's dummy driver unless the caller chose one. -noreset: an X server resets
# when its last client leaves, and a test that opens a second window right after closing
# the first would race that reset.
set -euo pipefail
if ! command -v Xvfb >/dev/null; then
  echo "with-display: Xvfb is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 20 display <"$fifo" || { echo "with-display: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
"$@"
