#!/usr/bin/env bash
# Builds the calculator and packs it as a Debian package in build/package/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" package

pack() {
  cpack --config "$KAVINOR_BUILD/CPackConfig.cmake" -G DEB -B "$KAVINOR_BUILD/package"
  ls "$KAVINOR_BUILD"/package/kavinor_*.deb
}
kavinor_stage package pack
