#!/usr/bin/env bash
# Checks that every folder includes only the layers it may depend on. The "# layer NAME: BELOW..." lines
# of the root CMakeLists.txt list the layers lowest first, each with the layers it builds on ("*": any);
# a file may include its own layer's headers, those of the layers named on its line and whatever those
# may include in turn. A file belongs to the longest layer its folder lies in (model/driver/X.cpp to
# model/driver, model/X.cpp to model). Prints each offending include and exits non-zero when there is one.
# Usage: check-layers.sh [ROOT]   (a git work tree; this repository by default)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
problems=()

declare -A allowed=()  # layer -> " below below ... " (what it may include), or "*"
while IFS= read -r line; do
  layer="${line%%:*}"
  read -r -a below <<<"${line#*:}"
  closure=" "
  for name in "${below[@]}"; do
    if [[ "$name" == "*" || "${allowed[$name]:-}" == "*" ]]; then
      closure="*"
    elif [[ -z "${allowed[$name]+x}" ]]; then
      problems+=("CMakeLists.txt: layer $layer builds on $name, which is not a layer declared before it")
    elif [[ "$closure" != "*" ]]; then
      closure+="$name ${allowed[$name]# }"
    fi
  done
  if [[ -n "${allowed[$layer]+x}" ]]; then
    problems+=("CMakeLists.txt: layer $layer is declared twice")
  fi
  allowed[$layer]="$closure"
done < <(sed -n 's/^# layer \([^ :]*\):[[:space:]]*\(.*\)$/\1:\2/p' CMakeLists.txt)
if ((${#allowed[@]} == 0)); then
  echo "check-layers: CMakeLists.txt declares no '# layer' lines" >&2
  exit 1
fi

# The longest declared layer that the folder of path lies in, else nothing.
layer_of() {
  local folder="${1%/*}"
  [[ "$folder" == "$1" ]] && folder=""
  while [[ -n "$folder" ]]; do
    if [[ -n "${allowed[$folder]+x}" ]]; then
      printf '%s' "$folder"
      return
    fi
    [[ "$folder" == */* ]] && folder="${folder%/*}" || folder=""
  done
}

declare -A file_layer=()
while IFS= read -r match; do
  file="${match%%:*}"
  rest="${match#*:}"
  number="${rest%%:*}"
  header="${rest#*include}"
  header="${header#*[\"<]}"
  header="${header%%[\">]*}"
  # Only headers of the project's own folders are layered; "Foo.h" beside the file, the suites' own
  # include roots (support/...) and the system's headers are not.
  top="${header%%/*}"
  [[ "$header" == */* && -d "$top" ]] || continue
  if [[ -z "${file_layer[$file]+x}" ]]; then
    file_layer[$file]="$(layer_of "$file")"
  fi
  from="${file_layer[$file]}"
  to="$(layer_of "$header")"
  if [[ -z "$from" ]]; then
    problems+=("$file is in no layer of CMakeLists.txt")
    file_layer[$file]="-"
  elif [[ "$from" == "-" || "$from" == "$to" || "${allowed[$from]}" == "*" ]]; then
    continue
  elif [[ -z "$to" ]]; then
    problems+=("$file:$number: includes $header, which is in no layer of CMakeLists.txt")
  elif [[ "${allowed[$from]}" != *" $to "* ]]; then
    problems+=("$file:$number: $from includes $header ($to), which $from may not depend on")
  fi
done < <(git grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*("[^"]+"|<[^>]+>)' -- '*.cpp' '*.h' '*.hpp' '*.cc' '*.in' || true)

if ((${#problems[@]} > 0)); then
  echo "check-layers: includes against the layer order (the '# layer' lines of CMakeLists.txt):" >&2
  printf '  %s\n' "${problems[@]}" >&2
  exit 1
fi
