#!/usr/bin/env bash
# Installs what is missing, checks the house rules (formatting, SDL only in the engine), then builds
# and runs the whole suite twice: a normal build and an AddressSanitizer + UndefinedBehaviorSanitizer
# build. Any failure, rule broken or sanitizer report fails it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
echo "== checking house rules"
"$root/scripts/check-rules.sh"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

run_suite() {
  local dir="$1"
  shift
  echo "== building $dir"
  "$root/scripts/build.sh" "$dir" "$@"
  echo "== testing $dir"
  ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 900
}

run_suite "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTAVLIN_SANITIZE=ON -DTAVLIN_BUILD_BENCH=OFF
echo "== all tests passed (normal and sanitizer builds)"
