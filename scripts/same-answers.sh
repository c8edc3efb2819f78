#!/usr/bin/env bash
# Holds two builds of the command-line tools to the same answers, byte for byte. It is for a change
# that must not alter a single answer (moving source folders, say): build the old commit in a
# worktree of its own, then run
#   scripts/same-answers.sh [--quick] [--keep] OLD_DIR NEW_DIR
# where each DIR holds kavinor-batch and kavinor-route. Both builds get the same input: the batch
# lines of tests/corpus (default answer, --answer final, --stateless, --jobs 4), every request of
# tests/land/routes.jsonl in every route format (gpx, rtz with sailed and with voyage legs, csv,
# json, pdf) and through --jsonl (with one thread and with four), and each file of tests/import
# through --import as json and gpx. Standard output, standard error and the exit status of each run
# are compared; a PDF's /CreationDate line, the one line that changes from run to run, is dropped
# first, and Qt's hash seed is fixed (see below). Every difference is reported with the request,
# the format and the first differing line.
# Exit status: 0 all agree, 1 some differ, 2 the comparison could not be made.
# --quick takes every 10th route and the first 2000 batch lines; --keep leaves the outputs in place.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BATCH_LINES="$ROOT/tests/corpus/batch-lines.jsonl"
ROUTES="$ROOT/tests/land/routes.jsonl"
IMPORTS="$ROOT/tests/import"
ROUTE_FORMATS=(gpx rtz-sailed rtz-voyage csv json pdf)
BATCH_RUNS=(events final stateless jobs4)
JSONL_RUNS=(serial jobs4)
IMPORT_FORMATS=(json gpx)
QUICK_BATCH_LINES=2000
QUICK_ROUTE_STEP=10

usage() {
  echo "usage: $0 [--quick] [--keep] OLD_DIR NEW_DIR" >&2
  exit 2
}

quick=0 keep=0 dirs=()
for argument in "$@"; do
  case $argument in
    --quick) quick=1 ;;
    --keep) keep=1 ;;
    -*) usage ;;
    *) dirs+=("$argument") ;;
  esac
done
[ ${#dirs[@]} -eq 2 ] || usage
for dir in "${dirs[@]}"; do
  for tool in kavinor-batch kavinor-route; do
    [ -x "$dir/$tool" ] || { echo "no executable $dir/$tool" >&2; exit 2; }
  done
done
OLD=$(realpath "${dirs[0]}")
NEW=$(realpath "${dirs[1]}")

# Both builds read the system's GSHHG shoreline, so that the land lines are compared too; the
# locale, the time zone and Qt's platform are fixed so that the caller's session changes nothing.
# Qt seeds its hashes afresh in every process, and the PDF writer lays out the embedded fonts in
# its hash's order: one seed for every run, so that the same plan gives the same file.
unset KAVINOR_COASTLINE_DIR
export LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=offscreen QT_HASH_SEED=0

WORK=$(mktemp -d "${TMPDIR:-/tmp}/same-answers.XXXXXX")
if [ $keep -eq 1 ]; then
  trap 'echo "outputs kept in $WORK" >&2' EXIT
else
  trap 'rm -rf "$WORK"' EXIT
fi
started=$SECONDS

# The inputs both builds get, in full or the quick subset. Each route request is kept in a file of
# its own, named by its line in routes.jsonl.
mkdir -p "$WORK/input/requests"
if [ $quick -eq 1 ]; then
  head -n $QUICK_BATCH_LINES "$BATCH_LINES" > "$WORK/input/batch-lines.jsonl"
  awk -v step=$QUICK_ROUTE_STEP '(NR - 1) % step == 0' "$ROUTES" > "$WORK/input/routes.jsonl"
  awk -v step=$QUICK_ROUTE_STEP -v dir="$WORK/input/requests" \
    '(NR - 1) % step == 0 { print > sprintf("%s/%04d.json", dir, NR) }' "$ROUTES"
else
  cp "$BATCH_LINES" "$WORK/input/batch-lines.jsonl"
  cp "$ROUTES" "$WORK/input/routes.jsonl"
  awk -v dir="$WORK/input/requests" '{ print > sprintf("%s/%04d.json", dir, NR) }' "$ROUTES"
fi

# Runs a command and keeps its standard output, standard error and exit status under PREFIX.
run_captured() {
  local prefix=$1 status=0
  shift
  "$@" > "$prefix.out" 2> "$prefix.err" || status=$?
  echo $status > "$prefix.status"
}

# One route request in one format: BUILD_DIR OUT_DIR REQUEST_FILE FORMAT.
route_job() {
  local bin=$1/kavinor-route prefix request=$3 format=$4 arguments
  prefix=$2/$(basename "$request" .json).$format
  case $format in
    rtz-sailed) arguments=(--format rtz --rtz-legs sailed) ;;
    rtz-voyage) arguments=(--format rtz --rtz-legs voyage) ;;
    *) arguments=(--format "$format") ;;
  esac
  run_captured "$prefix" "$bin" "${arguments[@]}" < "$request"
  if [ "$format" = pdf ]; then
    LC_ALL=C sed -i '/^\/CreationDate (D:[^)]*)$/d' "$prefix.out"
  fi
}
export -f run_captured route_job

batch_arguments() {
  case $1 in
    events) ;;
    final) echo --answer final ;;
    stateless) echo --stateless ;;
    jobs4) echo --jobs 4 ;;
  esac
}

# How a report names the batch run RUN.
batch_run_name() {
  local arguments
  arguments=$(batch_arguments "$1")
  echo "kavinor-batch ${arguments:-(default answer)}"
}

jsonl_arguments() {
  case $1 in
    serial) echo --jsonl ;;
    jobs4) echo --jsonl --jobs 4 ;;
  esac
}

# Without the shoreline the land lines would be compared empty on both sides.
require_shoreline() {
  local plan
  plan=$("$1/kavinor-route" --format json <<< '{}') || true
  if ! grep -q '"coastlineData": "' <<< "$plan"; then
    echo "$1/kavinor-route reads no shoreline (is gmt-gshhg-low installed?): land lines cannot be compared" >&2
    exit 2
  fi
}

# Runs the whole corpus through the build in DIR, its outputs under $WORK/NAME.
run_build() {
  local dir=$2 out=$WORK/$1 run file format
  mkdir -p "$out/batch" "$out/route" "$out/jsonl" "$out/import"
  for run in "${BATCH_RUNS[@]}"; do
    # shellcheck disable=SC2046 # the arguments split on purpose
    run_captured "$out/batch/$run" "$dir/kavinor-batch" $(batch_arguments "$run") < "$WORK/input/batch-lines.jsonl"
  done
  for run in "${JSONL_RUNS[@]}"; do
    # shellcheck disable=SC2046
    run_captured "$out/jsonl/$run" "$dir/kavinor-route" $(jsonl_arguments "$run") < "$WORK/input/routes.jsonl"
  done
  for file in "$IMPORTS"/*; do
    for format in "${IMPORT_FORMATS[@]}"; do
      run_captured "$out/import/$(basename "$file").$format" "$dir/kavinor-route" --import "$file" --format "$format" <<< '{}'
    done
  done
  for file in "$WORK/input/requests"/*.json; do
    for format in "${ROUTE_FORMATS[@]}"; do
      printf '%s\0%s\0' "$file" "$format"
    done
  done | xargs -0 -n 2 -P "$(nproc)" bash -c 'route_job "$@"' route_job "$dir" "$out/route"
}

# The number of the input line whose answer is output line N: blank input lines have no answer.
answered_line() {
  awk -v n="$2" '!/^[ \t]*$/ && ++answers == n { print NR; exit }' "$1"
}

# The 160 bytes of FILE about byte BYTE, on one line.
excerpt() {
  local from=$(($2 > 80 ? $2 - 80 : 1))
  { tail -c +"$from" "$1" | head -c 160 | tr '\n' ' '; } 2> /dev/null || true
}

# Says what the output file RELATIVE (under old/ and new/) holds and where the two first part.
report_difference() {
  local relative=$1 old=$WORK/old/$1 new=$WORK/new/$1 stream what first line input
  case $relative in
    *.out) stream="standard output" ;;
    *.err) stream="standard error" ;;
    *.status) stream="exit status" ;;
  esac
  local stem=${relative%.*}
  case $stem in
    batch/*) what=$(batch_run_name "${stem#batch/}"); input=$WORK/input/batch-lines.jsonl ;;
    jsonl/*) what="kavinor-route $(jsonl_arguments "${stem#jsonl/}")"; input=$WORK/input/routes.jsonl ;;
    import/*)
      local file=${stem#import/}
      what="kavinor-route --import tests/import/${file%.*} --format ${file##*.}"
      input= ;;
    route/*)
      local request=${stem#route/}
      what="kavinor-route request of line $((10#${request%%.*})) of tests/land/routes.jsonl, format ${request#*.}"
      input= ;;
  esac
  echo "DIFFERS: $what: $stream"
  if [ ! -e "$new" ]; then
    echo "  not written by the new build"
    return
  fi
  first=$(LC_ALL=C cmp "$old" "$new" 2>&1 | head -n 1) || true
  echo "  $first"
  if [ -n "$input" ] && [ "$stream" = "standard output" ]; then
    line=$(sed -n 's/.* line \([0-9]*\).*/\1/p' <<< "$first")
    if [ -n "$line" ]; then
      local number
      number=$(answered_line "$input" "$line")
      if [ -n "$number" ]; then
        echo "  answer to input line $number: $(sed -n "${number}p" "$input" | cut -c1-300)"
      fi
    fi
  fi
  # A long line's difference may lie past what the lines below show: the bytes about it.
  local byte
  byte=$(sed -n 's/.* differ: \(byte\|char\) \([0-9]*\),.*/\2/p' <<< "$first")
  if [ -n "$byte" ]; then
    echo "  old about byte $byte: $(excerpt "$old" "$byte")"
    echo "  new about byte $byte: $(excerpt "$new" "$byte")"
  fi
  if [ "${relative#route/}" != "$relative" ]; then
    echo "  request: $(cut -c1-300 "$WORK/input/requests/${request%%.*}.json")"
  fi
  LC_ALL=C diff -a "$old" "$new" | head -n 12 | LC_ALL=C cut -c1-300 | sed 's/^/  /' || true
}

# kavinor-batch exits 2 only for a command line it refuses: then nothing was compared.
require_batch_ran() {
  local run
  for run in "${BATCH_RUNS[@]}"; do
    if [ "$(cat "$WORK/$1/batch/$run.status")" = 2 ]; then
      echo "$(batch_run_name "$run") refused its command line:" >&2
      cat "$WORK/$1/batch/$run.err" >&2
      exit 2
    fi
  done
}

require_shoreline "$OLD"
require_shoreline "$NEW"
run_build old "$OLD"
require_batch_ran old
run_build new "$NEW"

# The output files of the build NAME, relative to its folder.
outputs() {
  (cd "$WORK/$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}

compared=0 differing=0
while IFS= read -r relative; do
  compared=$((compared + 1))
  if ! cmp -s "$WORK/old/$relative" "$WORK/new/$relative"; then
    differing=$((differing + 1))
    report_difference "$relative"
  fi
done < <(outputs old)
while IFS= read -r relative; do
  differing=$((differing + 1))
  echo "DIFFERS: $relative is written by the new build only"
done < <(LC_ALL=C comm -13 <(outputs old) <(outputs new))

batch_count=$(grep -c '' "$WORK/input/batch-lines.jsonl")
route_count=$(find "$WORK/input/requests" -name '*.json' | wc -l)
import_count=$(find "$IMPORTS" -maxdepth 1 -type f | wc -l)
echo "kavinor-batch: $batch_count lines, ${#BATCH_RUNS[@]} runs (${BATCH_RUNS[*]})"
echo "kavinor-route: $route_count requests in ${#ROUTE_FORMATS[@]} formats (${ROUTE_FORMATS[*]}), --jsonl ${#JSONL_RUNS[@]} runs (${JSONL_RUNS[*]}), $import_count files by --import as ${IMPORT_FORMATS[*]}"
echo "compared $compared outputs (standard output, standard error, exit status) in $((SECONDS - started)) s: $differing differ"
[ $differing -eq 0 ]
