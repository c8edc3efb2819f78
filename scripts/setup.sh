# Sourced by start.sh and test.sh: installs what a fresh Debian 12 machine lacks, then configures
# and builds the project in build/.
set -euo pipefail

KAVINOR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KAVINOR_BUILD="$KAVINOR_ROOT/build"

KAVINOR_PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev nlohmann-json3-dev
  libgeographiclib-dev libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick
  fonts-dejavu-core fonts-liberation2 locales gpsbabel libxml2-utils rapidjson-dev
  desktop-file-utils appstream help2man librsvg2-bin dpkg-dev qt6-svg-dev qt6-translations-l10n
  poppler-utils parallel proj-bin geographiclib-tools)

kavinor_install_packages() {
  local missing=()
  local package
  for package in "${KAVINOR_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

kavinor_build() {
  cmake -S "$KAVINOR_ROOT" -B "$KAVINOR_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$KAVINOR_BUILD" --parallel "$(nproc)"
}

kavinor_install_packages
kavinor_build
