#!/usr/bin/env bash
# kavinor-batch beside PROJ's geod and GeographicLib's GeodSolve on the same random passages.
#
#   bash bench/peers.sh [passages] [rounds]     (defaults: 1000000 passages, 3 rounds)
#
# Writes the passages once from a fixed seed, as JSON lines for us (degrees and minutes as a
# navigator types them, no intermediate points) and as "lat1 lon1 lat2 lon2" in decimal degrees for
# the peers; then, in each round, runs kavinor-batch (event answer and --answer final),
# `geod -I +ellps=WGS84 +units=m` and `GeodSolve -i` one after another, each pinned to the same
# core, and prints their CPU time (user and system) a passage and the ratios of that round. Last,
# the wall-clock time of --jobs 8 against one thread, unpinned. KAVINOR_BENCH_CORE chooses the
# core (default 1), KAVINOR_BUILD the build folder (default build).
set -euo pipefail

passages=${1:-1000000}
rounds=${2:-3}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tool=${KAVINOR_BUILD:-$root/build}/kavinor-batch
core=${KAVINOR_BENCH_CORE:-1}
for command in "$tool" geod GeodSolve taskset awk; do
  command -v "$command" >/dev/null || { echo "peers.sh: $command is missing (bash scripts/setup.sh installs it)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Latitudes below 80°, longitudes anywhere, minutes to two decimals, hemispheres at random.
awk -v n="$passages" -v seed=26 -v json="$work/passages.jsonl" -v peer="$work/passages.txt" 'BEGIN {
  srand(seed)
  split("Fn Ln Fk Lk", names, " ")
  for (i = 0; i < n; i++) {
    line = "{"; degreesLine = ""
    for (k = 1; k <= 4; k++) {
      latitude = k % 2 == 1
      degrees = int(rand() * (latitude ? 80 : 180)); minutes = int(rand() * 6000) / 100
      hemisphere = int(rand() * 2)
      edit = names[k]
      list = latitude ? "SN" : "EW"
      line = line sprintf("%s\"Ed%sG\":\"%d\",\"Ed%sM\":\"%.2f\",\"CBox%s%s\":%d", k > 1 ? "," : "",
                          edit, degrees, edit, minutes, edit, list, hemisphere)
      degreesLine = degreesLine sprintf("%s%.10f", k > 1 ? " " : "", (degrees + minutes / 60) * (hemisphere ? -1 : 1))
    }
    print line ",\"EdNPts\":\"0\"}" > json
    print degreesLine > peer
  }
}'

# CPU seconds (user + system) of one pinned run, its answers discarded.
cpu_seconds() {
  local input=$1; shift
  local TIMEFORMAT='%U %S'
  { time taskset -c "$core" "$@" < "$input" > /dev/null; } 2>&1 | awk '{ printf "%.3f", $1 + $2 }'
}

# Microseconds a passage.
per_passage() { awk -v s="$1" -v n="$passages" 'BEGIN { printf "%.2f", s * 1e6 / n }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "$passages passages, pinned to core $core; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
final_ratios=() event_ratios=()
for round in $(seq "$rounds"); do
  events=$(cpu_seconds "$work/passages.jsonl" "$tool")
  final=$(cpu_seconds "$work/passages.jsonl" "$tool" --answer final)
  geod=$(cpu_seconds "$work/passages.txt" geod -I +ellps=WGS84 +units=m)
  geodsolve=$(cpu_seconds "$work/passages.txt" GeodSolve -i)
  final_ratios+=("$(ratio "$final" "$geod")")
  event_ratios+=("$(ratio "$events" "$geodsolve")")
  echo "round $round: kavinor-batch $(per_passage "$events") µs (--answer final $(per_passage "$final") µs)," \
    "geod -I $(per_passage "$geod") µs, GeodSolve -i $(per_passage "$geodsolve") µs;" \
    "final/geod ${final_ratios[-1]}, events/GeodSolve ${event_ratios[-1]}"
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "median: final/geod $(median "${final_ratios[@]}") (aim at most 1.6), events/GeodSolve $(median "${event_ratios[@]}") (aim at most 1.0)"

wall_seconds() {
  local TIMEFORMAT='%R'
  { time "$tool" "$@" < "$work/passages.jsonl" > /dev/null; } 2>&1
}
one=$(wall_seconds)
eight=$(wall_seconds --jobs 8)
echo "--jobs 8: $eight s of wall clock against $one s on one thread: $(ratio "$eight" "$one") (aim at most 0.25);" \
  "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
