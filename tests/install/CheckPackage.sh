#!/usr/bin/env bash
# Packs the built tree as a Debian package and checks its control fields and its files. Reuses
# the build tree's binaries: nothing is compiled again.
#   bash CheckPackage.sh build-dir version
set -euo pipefail
BUILD=$1
VERSION=$2
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
ID=io.github.zalt.kavinor

cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$OUT" >/dev/null
debs=("$OUT"/kavinor_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "no single package in $OUT"; ls -R "$OUT"; exit 1; }
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
fail=0
check() { [ "$2" = "$3" ] || { echo "$1: '$2', expected '$3'"; fail=1; }; }
check Package "$(field Package)" kavinor
check Version "$(field Version)" "$VERSION"
check Section "$(field Section)" science
[ -n "$(field Maintainer)" ] || { echo "no Maintainer"; fail=1; }
# Worked out from the binaries, beside the font that only the window's captions need, the
# proportional sans font with Cyrillic for Qt's menus and dialogs, and Qt's translations for them;
# the shoreline's files and the netCDF library that reads them.
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for package in fonts-liberation2 fonts-dejavu-core qt6-translations-l10n gmt-gshhg-low libnetcdf19 libqt6widgets6 libqt6core6 libqt6gui6 libqt6svg6 libgeographiclib23 libcups2 libc6 libstdc++6; do
  grep -qxF "$package" <<<"$names" || { echo "Depends lacks $package: $depends"; fail=1; }
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/kavinor ./usr/bin/kavinor-batch ./usr/bin/kavinor-route \
  ./usr/share/applications/$ID.desktop ./usr/share/metainfo/$ID.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/$ID.svg ./usr/share/icons/hicolor/256x256/apps/$ID.png \
  ./usr/share/icons/hicolor/16x16/apps/$ID.png \
  ./usr/share/man/man1/kavinor-batch.1 ./usr/share/man/man1/kavinor-route.1; do
  grep -qx "$path" <<<"$files" || { echo "not in the package: $path"; fail=1; }
done
# Nothing of the build, the tests or the benchmarks goes along.
stray=$(grep -Ev '^\./usr/(bin|share/(applications|metainfo|icons|man))(/|$)|^\./(usr/(share)?/?)?$' <<<"$files" || true)
[ -z "$stray" ] || { echo "unexpected in the package:"; echo "$stray"; fail=1; }
[ $fail -eq 0 ]
echo "Package $(basename "$deb"): fields and files as expected."
