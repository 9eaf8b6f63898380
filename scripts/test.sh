#!/usr/bin/env bash
# Sets up a fresh machine, builds in Release and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
ctest --preset release -j "$(nproc)"
