#!/usr/bin/env bash
# Builds the calculator and starts its window. Without a display it says so and prints the
# default passage's results through the batch tool instead.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" start

display_reachable() {
  [ -n "${WAYLAND_DISPLAY:-}" ] && return 0
  [ -n "${DISPLAY:-}" ] && xdotool getdisplaygeometry >/dev/null 2>&1
}

if ! display_reachable; then
  echo "No display to open the window on (DISPLAY is unset or cannot be reached):"
  echo "showing the default passage through kavinor-batch instead."
  echo
  exec "$KAVINOR_BUILD/kavinor-batch" --default-passage
fi
exec "$KAVINOR_BUILD/kavinor"
