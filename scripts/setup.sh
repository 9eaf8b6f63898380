#!/usr/bin/env bash
# Installs the Debian packages that building and testing Nimbrel need.
# Checks first and installs only what is missing; uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libicu-dev
  libgtest-dev libgmock-dev
  clang-14 libclang-rt-14-dev
  util-linux coreutils
  qt6-base-dev qt6-qpa-plugins qt6-svg-dev qt6-translations-l10n
  xvfb xauth
  dpkg-dev desktop-file-utils appstream
  fonts-dejavu-core fonts-symbola
  nlohmann-json3-dev libcli11-dev libcsv-dev libxxhash-dev
  python3-dev pybind11-dev python3-pybind11 python3-pytest python3-distributed
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
