#!/usr/bin/env bash
# Builds the calculator and starts its window. Without a display it says so and prints the
# default passage's results through the batch tool instead.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY is not set): showing the default passage through kavinor-batch."
  echo
  exec "$KAVINOR_BUILD/kavinor-batch" --default-passage
fi
exec "$KAVINOR_BUILD/kavinor"
