#!/usr/bin/env bash
# Sets up a fresh machine, builds in Release and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
if [ -x build/release/bin/nimbrel ]; then
  exec build/release/bin/nimbrel
else
  exec build/release/bin/nimbrel-cli --help
fi
