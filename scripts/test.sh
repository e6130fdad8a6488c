#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
"$root/scripts/build.sh"
cd "$build_dir"
ctest --output-on-failure -j "$jobs" --timeout 900
