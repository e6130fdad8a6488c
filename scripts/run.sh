#!/usr/bin/env bash
# Installs the dependencies, builds everything and starts the workbench.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
"$root/scripts/build.sh"
exec "$build_dir/src/main/wnova" start "$@"
