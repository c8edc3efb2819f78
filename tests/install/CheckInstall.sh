#!/usr/bin/env bash
# Installs the build tree into a fresh prefix and checks that a desktop finds everything it looks
# up there, and that the desktop entry and the metainfo pass their validators.
#   bash CheckInstall.sh build-dir version
set -euo pipefail
BUILD=$1
PREFIX=$(mktemp -d)
trap 'rm -rf "$PREFIX"' EXIT
ID=io.github.zalt.kavinor

cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null

missing=0
expect() { [ -s "$PREFIX/$1" ] || { echo "missing: $1"; missing=1; }; }
for tool in kavinor kavinor-batch kavinor-route; do
  [ -x "$PREFIX/bin/$tool" ] || { echo "not executable: bin/$tool"; missing=1; }
done
expect share/applications/$ID.desktop
expect share/metainfo/$ID.metainfo.xml
expect share/icons/hicolor/scalable/apps/$ID.svg
for size in 16 22 24 32 48 64 128 256; do
  png=share/icons/hicolor/${size}x${size}/apps/$ID.png
  expect "$png"
  # A theme takes the icon at the size of its folder.
  [ "$(identify -format '%wx%h' "$PREFIX/$png" 2>/dev/null)" = "${size}x${size}" ] ||
    { echo "not $size x $size: $png"; missing=1; }
done
for tool in kavinor-batch kavinor-route; do
  expect share/man/man1/$tool.1
  grep -q "^\.TH \"\?${tool^^}\"\? " "$PREFIX/share/man/man1/$tool.1" || { echo "no title in $tool.1"; missing=1; }
done
[ $missing -eq 0 ]

# Validators that only hint still exit 0, so any output at all counts as a fault.
out=$(desktop-file-validate "$PREFIX/share/applications/$ID.desktop" 2>&1) && [ -z "$out" ] ||
  { echo "$out"; exit 1; }
appstreamcli validate --no-net --pedantic "$PREFIX/share/metainfo/$ID.metainfo.xml"
grep -q "<release version=\"$2\"" "$PREFIX/share/metainfo/$ID.metainfo.xml" ||
  { echo "no release $2 in the metainfo"; exit 1; }
# The entry, the icon and the metainfo's launchable must all name the same id.
grep -qx "Icon=$ID" "$PREFIX/share/applications/$ID.desktop"
grep -q "<launchable type=\"desktop-id\">$ID.desktop</launchable>" "$PREFIX/share/metainfo/$ID.metainfo.xml"
"$PREFIX/bin/kavinor-route" --version | grep -q "$2"
echo "Install into a prefix: complete and valid."
