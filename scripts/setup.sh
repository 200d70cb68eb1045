#!/usr/bin/env bash
# Installs what the build, the tests and CI need on Debian 12, only what is missing.
# Extra package names given as arguments are installed as well.
set -euo pipefail

packages=(cmake g++ make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
  # The durability test traces the flushes of a run
  strace
  # The batch runner under a terminal (script) and as another user (setpriv); both essential
  bsdutils util-linux
  # CI: the format check and the fuzz targets (clang with its libFuzzer and sanitizer runtimes)
  clang-format clang libclang-rt-14-dev
  # SVG: the icon's PNG sizes are rendered from it at build time, and the pictures export to it
  qt6-svg-dev
  # The tests read the exported PDFs back
  poppler-utils
  # The install and package check: .deb building with its dependencies, and the validators
  dpkg-dev file desktop-file-utils appstream
  # The 3-D view of the biaxial surface, and a software OpenGL to render it under Xvfb
  qt6-datavisualization-dev libqt6opengl6-dev qt6-declarative-dev libgl1-mesa-dri xvfb xauth
  # Qt's own translations, and lrelease for the program's Indonesian ones
  qt6-translations-l10n qt6-l10n-tools
  # The frame program's force tables as XLSX: read with libzip and expat, written with libxlsxwriter
  pkg-config libzip-dev libexpat1-dev libxlsxwriter-dev
  "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get -o DPkg::Lock::Timeout=600 update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
fi
