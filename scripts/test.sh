#!/usr/bin/env bash
# Builds and runs the whole test suite: the normal build, the sanitizer build
# and short fuzz runs. FUZZ_SECONDS sets the time per fuzzer (default 10).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/install-deps.sh
install_missing_packages

jobs=$(nproc)

echo "== normal build"
build_preset default
ctest --test-dir build -j "$jobs" -LE slow --output-on-failure

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
build_preset asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "$jobs" -LE slow --output-on-failure

echo "== ThreadSanitizer build (the threaded tests)"
build_preset tsan
ctest --preset tsan -j "$jobs"

echo "== fuzz runs"
build_preset fuzz
seconds=${FUZZ_SECONDS:-10}
export seconds
# One fuzzer: a fresh corpus from its seeds, a short run, its log on failure.
run_fuzzer() {
  local fuzzer=$1 name corpus seeds
  name=$(basename "$fuzzer")
  corpus=$(mktemp -d)
  seeds=tests/fuzz_corpus/$name
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  if ! "$fuzzer" -max_total_time="$seconds" -print_final_stats=0 "$corpus" 2>"$corpus.log"; then
    tail -50 "$corpus.log"
    echo "fuzzer $name failed"
    return 1
  fi
  echo "-- $name (${seconds}s) passed"
  rm -rf "$corpus" "$corpus.log"
}
export -f run_fuzzer
# The fuzzers run side by side, a few per core.
find build-fuzz/fuzz -maxdepth 1 -type f -executable | sort |
  xargs -r -P "$(( (jobs + 1) / 2 ))" -I{} bash -c 'run_fuzzer "$1"' _ {}
echo "all suites passed"
