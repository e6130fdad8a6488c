#!/usr/bin/env bash
# Installs the dependencies, builds everything and starts the workbench on
# the user's data folder. Without a display it shows the catalogue through
# wnova instead.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
"$root/scripts/build.sh"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build_dir/src/main/mirelwn" "$@"
fi
echo "The workbench needs a display (DISPLAY or WAYLAND_DISPLAY is not set); showing the catalogue through wnova instead."
exec "$build_dir/src/main/wnova" start "$@"
