#!/usr/bin/env bash
# Sets up a fresh machine, builds in Release and makes the Debian package
# build/release/package/nimbrel_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
cpack -G DEB --config build/release/CPackConfig.cmake -B build/release/package
