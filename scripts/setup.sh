# Sourced by start.sh, test.sh and package.sh: installs what a fresh Debian 12 machine lacks, then
# configures and builds the project in build/. Each step is a stage; the arguments name the stages
# the sourcing script runs after these three, so that a stage that fails can say what it leaves
# undone.
set -euo pipefail

KAVINOR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KAVINOR_BUILD="$KAVINOR_ROOT/build"
KAVINOR_STAGES=(packages configure build "$@")

# `file` is for CPack's shlibdeps step, which works out the package's dependencies; libcups2-dev
# is the print system the printed plan is handed to; netcdf-bin's ncgen writes the coast tests'
# small shoreline from its text.
KAVINOR_PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev nlohmann-json3-dev
  libgeographiclib-dev libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick
  fonts-dejavu-core fonts-liberation2 locales gpsbabel libxml2-utils rapidjson-dev
  desktop-file-utils appstream help2man librsvg2-bin dpkg-dev file qt6-svg-dev qt6-translations-l10n
  poppler-utils parallel proj-bin geographiclib-tools libcups2-dev pkgconf libnetcdf-dev gmt-gshhg-low
  netcdf-bin)

# Runs one stage; when it fails, says which and what is left unrun, and exits with its code.
kavinor_stage() {
  local name=$1
  shift
  set +e
  (
    set -e
    "$@"
  )
  local code=$?
  set -e
  [ $code -eq 0 ] && return 0
  local later=() passed=0 stage
  for stage in "${KAVINOR_STAGES[@]}"; do
    [ $passed -eq 1 ] && later+=("$stage")
    [ "$stage" = "$name" ] && passed=1
  done
  echo "stage $name failed (exit $code); not run: ${later[*]:-none}" >&2
  exit $code
}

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

kavinor_configure() {
  cmake -S "$KAVINOR_ROOT" -B "$KAVINOR_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
}

kavinor_build() {
  cmake --build "$KAVINOR_BUILD" --parallel "$(nproc)"
}

kavinor_stage packages kavinor_install_packages
kavinor_stage configure kavinor_configure
kavinor_stage build kavinor_build
