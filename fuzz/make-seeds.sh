#!/usr/bin/env bash
# make-seeds.sh <corpus-dir>: seeds the definitions fuzzer with the shipped tables (first byte = table kind).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
mkdir -p "$out"
kind=0
for table in Dogs Tables TablesUnlock Items PlayerLevels Constants MissionsPool MissionsDifficulty Loca RocketProgressRewards; do
  { printf "\\x$(printf %02x "$kind")"; cat "$root/assets/Definitions/$table.json"; } > "$out/seed_$table"
  kind=$((kind + 1))
done
