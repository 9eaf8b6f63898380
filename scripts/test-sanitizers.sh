#!/usr/bin/env bash
# Builds the "asan" preset (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, with the fuzz targets), runs every test under
# it, then fuzzes each target for a fixed time (FUZZ_SECONDS, default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
fuzz_seconds="${FUZZ_SECONDS:-60}"
jobs="$(nproc)"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in decode lists engine run; do
  # New finds go into a working corpus in the build tree; the committed
  # seeds are only read.
  work="build/asan/fuzz-corpus/$target"
  mkdir -p "$work"
  echo "== fuzz_$target for ${fuzz_seconds}s"
  build/asan/bin/fuzz_"$target" -max_total_time="$fuzz_seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="build/asan/fuzz-crash-$target-" "$work" "tests/fuzz/corpus/$target"
done
