#!/usr/bin/env bash
# Installs the dependencies, then configures and builds everything.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
"$root/scripts/setup-deps.sh"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${wnova_cmake_options[@]}"
cmake --build "$build_dir" -j "$jobs"
