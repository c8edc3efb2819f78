#!/usr/bin/env bash
# Takes the pictures in docs/: the window after a click on the defaults, the chart page on both
# charts for the defaults, for a passage over the pole (and zoomed in about it), for one from the
# Channel to the Tasman Sea and for one along a parallel (which the first page stops on), the route
# page with times and with a waypoint on every 5th meridian, the route page and both charts
# from Yokohama to San Francisco kept at or below 45 N, the route page and both charts with a
# limiting latitude that bites, the Channel to New York over land with its warnings and its
# crossings marked on both charts, and the North Atlantic master's voyage: its table of points, its
# legs on the route page and both charts; in a larger window, the Channel to New York through 100
# points, its land lines after the check off the window's thread. Runs the built
# window under Xvfb with a small window manager, so that the frame and its caption are in the
# picture, and works it with the keyboard as a person would.
#   bash scripts/screenshots.sh [build-dir [docs-dir]]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${1:-$ROOT/build}
DOCS=${2:-$ROOT/docs}
sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
dpkg-query -W twm xfonts-base >/dev/null 2>&1 ||
  sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends twm xfonts-base

export KAVINOR_BUILD_DIR="$BUILD" KAVINOR_DOCS="$DOCS"
mkdir -p "$DOCS"
xvfb-run -a -s '-screen 0 1024x768x24' sh -c '
  set -e
  printf "%s \"fixed\"\n" TitleFont MenuFont IconFont ResizeFont IconManagerFont > /tmp/kavinor-twmrc
  LC_ALL=C twm -f /tmp/kavinor-twmrc 2>/dev/null & wm=$!
  "$KAVINOR_BUILD_DIR/kavinor" & app=$!
  w=$(xdotool search --sync --onlyvisible --classname kavinor | head -1); sleep 1
  shot() { sleep 1; import -window root -crop 703x395+77+109 +repage "$KAVINOR_DOCS/$1"; }
  at() { xdotool mousemove --window "$w" "$1" "$2" click 1; sleep 0.3; }
  # Places in the window: the three tabs, the first page'"'"'s controls, the chart choice and the
  # route page'"'"'s limit.
  tab() { case "$1" in 1) at 39 19 ;; 2) at 98 19 ;; 3) at 161 19 ;; esac; }
  edit() { at "$1" "$2"; xdotool key ctrl+a type "$3"; }
  # Both charts of the passage shown, the Mercator chart first, left on the Mercator chart.
  charts() { tab 2; shot "chart-$1-mercator.png"; at 113 43; shot "chart-$1-gnomonic.png"; at 22 43; }
  # The hemisphere lists follow their edits in the tab order (the longitude list of the start comes
  # before its latitude list); each takes Up (N or E) or Down (S or W).
  # passage Fn-degrees Fn-minutes N|S Ln-degrees Ln-minutes E|W Fk... Lk... points
  key() { case "$1" in N|E) echo Up ;; *) echo Down ;; esac; }
  passage() {
    tab 1
    edit 82 114 "$1"; edit 118 114 "$2"; edit 82 146 "$4"; edit 118 146 "$5"
    xdotool key Tab "$(key "$6")" Tab "$(key "$3")"
    edit 266 114 "$7"; edit 302 114 "$8"; xdotool key Tab "$(key "$9")"
    shift 9
    edit 266 146 "$1"; edit 302 146 "$2"; xdotool key Tab "$(key "$3")"
    edit 586 90 "$4"
    at 614 328
  }

  at 614 328
  shot window.png
  tab 2
  shot chart.png
  at 113 43
  shot chart-gnomonic.png

  # The route page with times: the defaults at 12 knots from 31.12.2026 20:00 UTC (Tab from the
  # speed selects the departure'"'"'s day, and each section takes its digits in turn), then a
  # waypoint on every 5th meridian, then the table'"'"'s points again.
  tab 3
  at 112 74; xdotool key Tab; xdotool type --delay 100 311220262000; sleep 0.3
  shot route-times.png
  at 479 74; xdotool key Down Return; sleep 0.3
  shot route-spacing.png
  at 479 74; xdotool key Up Return; sleep 0.3

  # 70 N 10 12 E to 60 N 170 54 W, 8 points: over the pole. Then the gnomonic chart zoomed in
  # with the wheel about the points by the pole, which come apart.
  passage 70 0 N 10 12 E 60 0 N 170 54 W 8
  tab 2
  shot chart-polar-gnomonic.png
  at 22 43
  shot chart-polar-mercator.png
  at 113 43
  xdotool mousemove --window "$w" 385 126; sleep 0.3
  for notch in 1 2 3 4 5 6 7 8 9 10 11; do xdotool click 4; sleep 0.1; done
  shot chart-polar-zoomed.png
  at 22 43

  # 50 N 5 W to 40 S 170 E, 4 points: a box far taller than the chart, which shows a turn of
  # longitude once.
  passage 50 0 N 5 0 W 40 0 S 170 0 E 4
  charts tasman

  # 37 N 76 W to 37 N 9 W, 5 points: along a parallel. The first page stops with its box, which
  # Return closes; the other pages answer from the start and the end.
  passage 37 0 N 76 0 W 37 0 N 9 0 W 5
  sleep 1; xdotool key Return; sleep 0.5
  tab 2
  shot chart-parallel-mercator.png
  at 113 43
  shot chart-parallel-gnomonic.png
  tab 3
  shot route-parallel.png

  # Yokohama 35 27 N 139 39 E to San Francisco 37 48 N 122 25 W, 10 points, kept at or below
  # 45 N: the limit dashed with its name at the chart'"'"'s edge and the vertex beyond it marked, on
  # both charts, the pointer'"'"'s position read under the Mercator chart; on the route page eight
  # legs in view at the designed size, the lines under them scrolled. The limit is let go again
  # after, and the gnomonic chart left chosen.
  passage 35 27 N 139 39 E 37 48 N 122 25 W 10
  tab 3
  at 24 48
  edit 165 48 45
  edit 227 48 0
  tab 2
  at 22 43
  xdotool mousemove --window "$w" 420 120; sleep 0.3
  shot chart-yokohama-mercator.png
  at 113 43
  shot chart-yokohama-gnomonic.png
  tab 3
  xdotool mousemove 0 0
  shot route-yokohama.png
  at 24 48

  # 25 N 140 E to 20 N 120 W, 10 points, kept at or below 30 N.
  passage 25 0 N 140 0 E 20 0 N 120 0 W 10
  tab 3
  at 24 48
  edit 165 48 30
  edit 227 48 0
  shot route.png
  tab 2
  shot chart-composite.png
  at 22 43
  shot chart-composite-mercator.png

  # The voyage a North Atlantic master sails: from the Channel, 49 50 N 6 00 W, to New York,
  # 40 30 N 73 50 W, through 42 30 N 50 00 W south of the Grand Banks, added with the button
  # under "Пункты рейса" and typed over, the leg to New York a rhumb line (F2, Down, Return).
  # The limit is let go first; after, the point is deleted, the leg to the end a great circle
  # again, the legs'"'"' tab shown again and the passage before worked out again with its limit.
  tab 3
  at 24 48
  passage 49 50 N 6 0 W 40 30 N 73 50 W 10
  # Its great circle runs over Newfoundland, Cape Breton, Cape Cod and Long Island: the route
  # page warns of each leg over land in red, both charts mark every crossing.
  tab 3
  xdotool mousemove 0 0
  shot route-land.png
  charts land
  tab 3
  at 161 126
  at 58 150
  at 127 189; xdotool type "42 30 N"; xdotool key Return; sleep 0.3
  at 257 189; xdotool type "50 W"; xdotool key Return; sleep 0.3
  at 382 207; xdotool key F2 Down Return; sleep 0.3
  xdotool mousemove 0 0
  shot route-voyage-points.png
  # The voyage planned: a line for each of its legs over the waypoint legs, and on both charts.
  at 70 126; xdotool mousemove 0 0
  shot route-voyage.png
  charts voyage
  tab 3
  at 161 126
  at 156 189; xdotool key Delete; sleep 0.3
  at 471 189; xdotool key F2 Up Return; sleep 0.3
  at 70 126
  passage 25 0 N 140 0 E 20 0 N 120 0 W 10
  tab 3
  at 24 48

  # A larger window: the chart page and the route page take the room.
  xdotool windowmove "$w" 0 0 windowsize "$w" 1000 680; sleep 1
  tab 2
  sleep 1; import -window root -crop 1010x705+0+0 +repage "$KAVINOR_DOCS/chart-large.png"
  tab 3
  sleep 1; import -window root -crop 1010x705+0+0 +repage "$KAVINOR_DOCS/route-large.png"
  # The passage along 37 N in the larger window, its box closed with Return, with no limit.
  at 24 48
  passage 37 0 N 76 0 W 37 0 N 9 0 W 5
  sleep 1; xdotool key Return; sleep 0.5
  tab 2
  sleep 1; import -window root -crop 1010x705+0+0 +repage "$KAVINOR_DOCS/chart-parallel-large.png"
  tab 3
  sleep 1; import -window root -crop 1010x705+0+0 +repage "$KAVINOR_DOCS/route-parallel-large.png"
  # The Channel to New York through 100 points, checked off the window'"'"'s thread: its lines
  # follow the legs once the check is done.
  passage 49 50 N 6 0 W 40 30 N 73 50 W 100
  tab 3
  xdotool mousemove 0 0
  sleep 1; import -window root -crop 1010x705+0+0 +repage "$KAVINOR_DOCS/route-land-long-large.png"
  kill $app $wm'

# The printed plan's first page, as kavinor-route writes it: the default passage through 10 points
# at 12 knots from New Year's Eve.
echo '{"EdNPts":"10","speedKnots":12,"departureUtc":"2026-12-31T20:00:00Z"}' |
  env -u DISPLAY -u WAYLAND_DISPLAY "$BUILD/kavinor-route" --format pdf --name "Переход 1" > "$DOCS/plan.pdf"
pdftoppm -r 90 -png -singlefile -f 1 "$DOCS/plan.pdf" "$DOCS/plan-page"
rm "$DOCS/plan.pdf"
