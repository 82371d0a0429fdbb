#!/usr/bin/env bash
# check-package.sh BUILD_DIR: installs the built game into a fresh prefix with `cmake --install`, packs
# it with CPack and unpacks the .deb into another; in both, the menu entry and the AppStream metadata
# must validate, the icons be there, and the game run headless from the prefix, reading that prefix's
# assets. Runs as any user (root in CI) and needs no display.
set -euo pipefail
build="$(cd "$1" && pwd)"
app_id="org.tavlin.Tavlin"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "check-package: $*" >&2
  exit 1
}

# check_prefix ROOT: the installed tree below ROOT (a prefix such as /usr) is a working desktop program.
check_prefix() {
  local prefix="$1"
  local desktop="$prefix/share/applications/$app_id.desktop"
  local metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
  [[ -x "$prefix/bin/tavlin" ]] || fail "no binary in $prefix/bin"
  [[ -d "$prefix/share/tavlin/Definitions" ]] ||
    fail "no assets in $prefix/share/tavlin"
  [[ -f "$desktop" ]] || fail "no menu entry $desktop"
  [[ -f "$metainfo" ]] || fail "no AppStream metadata $metainfo"
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
  appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli refuses $metainfo"
  for size in 16 32 48 64 128 256; do
    [[ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png" ]] || fail "no ${size} px icon"
  done
  [[ -s "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" ]] || fail "no scalable icon"

  # The game runs from the prefix on its own assets: no --assets, and the build tree's folder is hidden
  # from it by running a copy of the prefix the build never heard of.
  local data="$work/data-$(basename "$prefix")"
  mkdir -p "$data"
  if ! TAVLIN_DATA_DIR="$data" "$prefix/bin/tavlin" --headless --frames 5 >"$data/run.out" 2>&1; then
    cat "$data/run.out" >&2
    fail "the installed game did not run"
  fi
  grep -q "Assets: $prefix/share/tavlin" "$data/log.txt" ||
    fail "the installed game did not read $prefix/share/tavlin (log: $(grep -m1 'Assets:' "$data/log.txt" || true))"
}

echo "== cmake --install into a fresh prefix"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_prefix "$work/prefix"

echo "== cpack makes a .deb"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null) || fail "cpack failed"
deb="$(find "$work/deb" -maxdepth 1 -name 'tavlin_*.deb' | head -n1)"
[[ -n "$deb" ]] || fail "cpack wrote no tavlin_*.deb"
dpkg-deb --field "$deb" Package Version Depends
dpkg-deb --field "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL2"
mkdir -p "$work/root"
dpkg-deb -x "$deb" "$work/root"
check_prefix "$work/root/usr"
echo "== the package installs and runs"
