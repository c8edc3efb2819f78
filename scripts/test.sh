#!/usr/bin/env bash
# Runs every test: unit, route, batch and window tests (the unit and route tests also under the
# address and undefined-behaviour sanitizers), then the three fuzz targets, the batch tool's input,
# the route tool's request and the route files opened, for a bounded time shared by all three. A
# stage that fails stops the run and says so, naming the stages it leaves unrun.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" ctest fuzzer-build fuzzer

# The fuzz target is built by clang++ in a build tree of its own.
FUZZ_BUILD="$KAVINOR_ROOT/build-fuzz"

run_ctest() {
  mkdir -p "$KAVINOR_BUILD/runtime" && chmod 700 "$KAVINOR_BUILD/runtime"
  XDG_RUNTIME_DIR="$KAVINOR_BUILD/runtime" ctest --test-dir "$KAVINOR_BUILD" --output-on-failure --parallel "$(nproc)"
}

build_fuzzer() {
  CXX=clang++ cmake -S "$KAVINOR_ROOT" -B "$FUZZ_BUILD" -G Ninja -DKAVINOR_FUZZ=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$FUZZ_BUILD" --parallel "$(nproc)"
}

# Each target gets an equal share of the fuzzing time, from its own seeds, its inputs up to a
# length that fits them: lines and requests of a few hundred bytes, route files of a few kilobytes.
fuzz_one() {
  local target=$1 seeds=$2 seconds=$3 longest=$4
  mkdir -p "$FUZZ_BUILD/corpus-$target"
  cp "$seeds"/* "$FUZZ_BUILD/corpus-$target/"
  "$FUZZ_BUILD/$target" -max_total_time="$seconds" -max_len="$longest" -print_final_stats=1 "$FUZZ_BUILD/corpus-$target"
}

run_fuzzer() {
  local share=$(( ${KAVINOR_FUZZ_SECONDS:-60} / 3 ))
  fuzz_one kavinor_fuzz "$KAVINOR_ROOT/fuzz/seeds" "$share" 512
  fuzz_one kavinor_fuzz_route "$KAVINOR_ROOT/fuzz/route-seeds" "$share" 1024
  fuzz_one kavinor_fuzz_route_file "$KAVINOR_ROOT/tests/import" "$share" 4096
}

kavinor_stage ctest run_ctest
kavinor_stage fuzzer-build build_fuzzer
kavinor_stage fuzzer run_fuzzer
echo "All tests passed."
