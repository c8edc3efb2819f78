#!/usr/bin/env bash
# Takes the pictures in docs/: the window after a click on the defaults, and its chart page.
# Runs the built window under Xvfb with a small window manager, so that the frame and its caption
# are in the picture.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${1:-$ROOT/build}
sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
dpkg-query -W twm xfonts-base >/dev/null 2>&1 ||
  sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends twm xfonts-base

export KAVINOR_BUILD_DIR="$BUILD" KAVINOR_DOCS="$ROOT/docs"
xvfb-run -a -s '-screen 0 800x600x24' sh -c '
  printf "%s \"fixed\"\n" TitleFont MenuFont IconFont ResizeFont IconManagerFont > /tmp/kavinor-twmrc
  LC_ALL=C twm -f /tmp/kavinor-twmrc 2>/dev/null & wm=$!
  "$KAVINOR_BUILD_DIR/kavinor" & app=$!
  w=$(xdotool search --sync --onlyvisible --classname kavinor | head -1); sleep 1
  xdotool mousemove --window "$w" 614 328 click 1; sleep 1
  import -window root -crop 703x395+77+109 +repage "$KAVINOR_DOCS/window.png"
  xdotool mousemove --window "$w" 90 20 click 1; sleep 1
  import -window root -crop 703x395+77+109 +repage "$KAVINOR_DOCS/chart.png"
  kill $app $wm'
