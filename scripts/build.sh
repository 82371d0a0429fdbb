#!/usr/bin/env bash
# build.sh <build-dir> [extra cmake arguments...]: configures (once) and builds the project.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"
shift
generator=()
if command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
if [[ -f "$dir/CMakeCache.txt" ]]; then
  generator=()  # the generator is fixed at the first configure
fi
cmake -S "$root" -B "$dir" "${generator[@]}" "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
