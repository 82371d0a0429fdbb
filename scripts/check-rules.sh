#!/usr/bin/env bash
# Checks house rules the compiler does not: every C++ file is formatted as .clang-format says, and SDL
# headers are included only by the engine (and by the engine's own tests and tools that drive it), and
# no engine folder includes one above it in the engine's layer order.
# Prints each offending file and exits non-zero when there is one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
status=0

mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.hpp' '*.cc')
if ! command -v clang-format >/dev/null; then
  echo "check-rules: clang-format is not installed" >&2
  exit 1
fi
unformatted=()
for file in "${sources[@]}"; do
  [[ -f "$file" ]] || continue
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done
if ((${#unformatted[@]} > 0)); then
  echo "check-rules: not formatted as .clang-format says (run clang-format -i on them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  status=1
fi

# Only engine/ talks to SDL; the tests of the engine itself (tests/engine/) with their SDL event builders
# (tests/support/SdlEvents.h), the tests of the art tool's sprites (tests/tools/art/), the art tool and
# the memory benchmark's bare-window floor may use it too.
allowed='^(engine/|tests/(engine|tools/art)/|tests/support/SdlEvents\.h$|tools/art/|bench/memory/BareWindowProbe\.cpp$)'
sdl=()
while IFS= read -r file; do
  [[ "$file" =~ $allowed ]] || sdl+=("$file")
done < <(git grep -lE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL' -- '*.cpp' '*.h' '*.hpp' '*.cc' || true)
if ((${#sdl[@]} > 0)); then
  echo "check-rules: SDL headers included outside engine/:" >&2
  printf '  %s\n' "${sdl[@]}" >&2
  status=1
fi

# The engine's folders are layers (listed in engine/CMakeLists.txt); a folder never includes one above it.
read -r -a layers < <(sed -n 's/^# layers: //p' engine/CMakeLists.txt)
declare -A rank=()
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
upward=()
while IFS= read -r match; do
  file="${match%%:*}"
  from="${file#engine/}"
  from="${from%%/*}"
  to="${match#*:}"
  to="${to#*\"engine/}"
  to="${to%%/*}"
  if [[ -z "${rank[$from]+x}" || -z "${rank[$to]+x}" ]]; then
    upward+=("$file: engine/$from or engine/$to is not in the layer list of engine/CMakeLists.txt")
  elif ((rank[$to] > rank[$from])); then
    upward+=("$file: engine/$from includes engine/$to, which is above it")
  fi
done < <(git grep -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"engine/[a-z]+/' -- 'engine/*.cpp' 'engine/*.h' 'engine/*.in' || true)
if ((${#upward[@]} > 0)); then
  echo "check-rules: engine folders including a layer above them:" >&2
  printf '  %s\n' "${upward[@]}" >&2
  status=1
fi

# The folders above the engine are layers as well (the "# layer" lines of the root CMakeLists.txt): no
# folder includes one it may not depend on.
if ! "$root/scripts/check-layers.sh" "$root"; then
  status=1
fi
exit "$status"
