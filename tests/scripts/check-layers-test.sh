#!/usr/bin/env bash
# scripts/check-layers.sh on small git trees, under the layer lines of the real CMakeLists.txt: every
# include a layer may not make is reported with its file and line, none that it may make is.
# Usage: check-layers-test.sh SOURCE_DIR CASE   (CASE: includes, order, source-tree)
set -euo pipefail
source_dir="$1"
case_name="$2"
check="$source_dir/scripts/check-layers.sh"
fixture="$(mktemp -d)"
trap 'rm -rf "$fixture"' EXIT
failed=0

fail() {
  echo "FAILED: $*" >&2
  failed=1
}

# plant FILE HEADER: FILE (created) includes HEADER on its first line ("<x>" as it stands, else in quotes).
plant() {
  mkdir -p "$fixture/$(dirname "$1")"
  if [[ "$2" == "<"* ]]; then
    printf '#include %s\n' "$2" >"$fixture/$1"
  else
    printf '#include "%s"\n' "$2" >"$fixture/$1"
  fi
}

# run: check-layers.sh on the fixture; its report in $report, its exit code in $code.
run() {
  git -C "$fixture" init -q
  git -C "$fixture" add -A
  code=0
  report="$("$check" "$fixture" 2>&1)" || code=$?
}

case "$case_name" in
includes)
  cp "$source_dir/CMakeLists.txt" "$fixture/"
  # Includes each layer may make: its own, those it builds on, and what those build on in turn.
  allowed=(
    "engine/core/World.cpp engine/base/LogSink.h"
    "framework/Log.cpp engine/base/LogSink.h"
    "definitions/Loader.cpp framework/Log.h"
    "definitions/Web.cpp engine/base/Http.h"
    "model/PlayerModel.cpp utils/formatting/TimeUtils.h"
    "model/Rules.cpp definitions/GameDefinitions.h"
    "model/driver/DriverSession.cpp model/PlayerModel.h"
    "services/ads/Ads.cpp model/PlayerModel.h"
    "services/music/Music.cpp engine/audio/Mixer.h"
    "utils/layout/LayoutAnimator.cpp framework/Log.h"
    "presentation/screens/lab/TableBehaviour.cpp services/ads/Ads.h"
    "presentation/screens/hud/HUDBehaviour.cpp utils/layout/LayoutAnimator.h"
    "presentation/PresentationContext.cpp definitions/GameDefinitions.h"
    "input/PanGesture.cpp engine/core/World.h"
    "app/AppInitializer.cpp presentation/PresentationContext.h"
    "scenes/lab/LabBuilder.cpp app/AppInitializer.h"
    "scenes/lab/Camera.cpp input/PanGesture.h"
    "game/main.cpp scenes/GameScenes.h"
    "game/ScriptRunner.cpp model/driver/DriverSession.h"
    "tools/model/main.cpp model/driver/ModelDriver.h"
    "tools/art/main.cpp game/main.h"
    "tests/app/ScriptModeTest.cpp game/ScriptRunner.h"
    "tests/model/ModelTestSupport.h tools/model/Helpers.h"
    "bench/app/BootBench.cpp scenes/GameScenes.h"
    "model/Save.cpp nlohmann/json.hpp"
    "model/Json.cpp <nlohmann/json.hpp>"
    "model/Vector.cpp <vector>"
  )
  # Includes a layer may not make: file, header, the file's layer and the header's.
  refused=(
    "framework/ApplicationComponent.h engine/core/Component.h framework engine"
    "app/main.cpp scenes/GameScenes.h app scenes"
    "app/Script.cpp tools/model/DriverSession.h app tools"
    "game/Runner.cpp tools/model/DriverSession.h game tools"
    "model/PlayerModel.h presentation/BaseBehaviour.h model presentation"
    "model/SaveFileStore.cpp services/Payments.h model services"
    "model/Driven.cpp model/driver/RecordJson.h model model/driver"
    "model/Clock.cpp utils/layout/LayoutAnimator.h model utils"
    "model/Events.cpp engine/core/Signal.h model engine"
    "definitions/Rows.cpp model/PlayerModel.h definitions model"
    "services/Sound.cpp presentation/PopupsBehaviour.h services presentation"
    "presentation/screens/shop/Offers.cpp app/MainContext.h presentation app"
    "presentation/Context.cpp input/PanGesture.h presentation input"
    "input/Camera.cpp model/PlayerModel.h input model"
    "app/Restart.cpp game/ScriptRunner.h app game"
    "scenes/GameScenes.cpp game/main.h scenes game"
    "utils/formatting/Numbers.cpp framework/Log.h utils/formatting framework"
    "services/Music.cpp <presentation/PresentationContext.h> services presentation"
  )
  for entry in "${allowed[@]}"; do
    read -r file header <<<"$entry"
    plant "$file" "$header"
  done
  for entry in "${refused[@]}"; do
    read -r file header _ <<<"$entry"
    plant "$file" "$header"
  done
  plant "widgets/Button.cpp" "engine/core/World.h"
  run
  ((code == 1)) || fail "check-layers exited with $code, not 1"
  for entry in "${allowed[@]}"; do
    read -r file header <<<"$entry"
    [[ "$report" != *"$file"* ]] || fail "$file including $header was reported"
  done
  for entry in "${refused[@]}"; do
    read -r file header from to <<<"$entry"
    header="${header#<}"
    expected="$file:1: $from includes ${header%>} ($to), which $from may not depend on"
    [[ "$report" == *"$expected"* ]] || fail "not reported: $expected"
  done
  [[ "$report" == *"widgets/Button.cpp is in no layer of CMakeLists.txt"* ]] ||
    fail "a file outside every layer was not reported"
  # The same tree without the refused includes and the stray folder passes.
  for entry in "${refused[@]}"; do
    read -r file _ <<<"$entry"
    git -C "$fixture" rm -qf "$file"
  done
  git -C "$fixture" rm -qf widgets/Button.cpp
  run
  ((code == 0)) || fail "the tree of allowed includes failed: $report"
  ;;
order)
  # A layer may build only on layers declared before it: the list is an order, without cycles.
  printf '%s\n' '# layer model: presentation' '# layer presentation:' '# layer model:' >"$fixture/CMakeLists.txt"
  plant "model/PlayerModel.cpp" "presentation/BaseBehaviour.h"
  plant "presentation/BaseBehaviour.cpp" "model/PlayerModel.h"
  run
  ((code == 1)) || fail "check-layers exited with $code, not 1"
  [[ "$report" == *"layer model builds on presentation, which is not a layer declared before it"* ]] ||
    fail "a layer built on one above it was not reported"
  [[ "$report" == *"layer model is declared twice"* ]] || fail "a layer declared twice was not reported"
  ;;
source-tree)
  if ! git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "the source folder is not a git work tree; nothing to check"
    exit 0
  fi
  code=0
  report="$("$check" "$source_dir" 2>&1)" || code=$?
  ((code == 0)) || fail "$report"
  ;;
*)
  echo "unknown case $case_name" >&2
  exit 2
  ;;
esac
if ((failed)); then
  printf 'check-layers said:\n%s\n' "${report:-}" >&2
  exit 1
fi
echo "ok"
