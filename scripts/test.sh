#!/usr/bin/env bash
# Runs every test: unit, batch and window tests (also under the address and undefined-behaviour
# sanitizers), then the fuzz target for a bounded time.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

mkdir -p "$KAVINOR_BUILD/runtime" && chmod 700 "$KAVINOR_BUILD/runtime"
export XDG_RUNTIME_DIR="$KAVINOR_BUILD/runtime"
ctest --test-dir "$KAVINOR_BUILD" --output-on-failure --parallel "$(nproc)"

# The fuzz target is built by clang++ in a build tree of its own.
FUZZ_BUILD="$KAVINOR_ROOT/build-fuzz"
CXX=clang++ cmake -S "$KAVINOR_ROOT" -B "$FUZZ_BUILD" -G Ninja -DKAVINOR_FUZZ=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$FUZZ_BUILD" --parallel "$(nproc)"
mkdir -p "$FUZZ_BUILD/corpus"
cp "$KAVINOR_ROOT"/fuzz/seeds/* "$FUZZ_BUILD/corpus/"
"$FUZZ_BUILD/kavinor_fuzz" -max_total_time="${KAVINOR_FUZZ_SECONDS:-60}" -max_len=512 -print_final_stats=1 \
  "$FUZZ_BUILD/corpus"
echo "All tests passed."
