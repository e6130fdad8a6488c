#!/usr/bin/env bash
# Builds the core with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# runs the core tests under them and runs every fuzz target for a few seconds.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
"$root/scripts/setup-deps.sh"
san_dir="${WNOVA_SAN_BUILD_DIR:-$root/build/sanitize}"
seconds="${WNOVA_FUZZ_SECONDS:-5}"
cmake -S "$root" -B "$san_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCMAKE_CXX_COMPILER=clang++ -DWNOVA_GUI=OFF -DWNOVA_SANITIZE=ON -DWNOVA_FUZZ=ON -DWNOVA_BENCH=OFF
cmake --build "$san_dir" -j "$jobs"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$san_dir" && ctest --output-on-failure -j "$jobs" -L core -LE "slow|builder" --timeout 900)
list="$san_dir/fuzz-targets.txt"
while read -r target corpus max_len; do
  [ -n "$target" ] || continue
  work="$(mktemp -d)"
  cp -r "$corpus"/. "$work"/ 2>/dev/null || true
  echo "fuzzing $target for ${seconds}s"
  "$target" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=4096 -timeout=20 "$work"
  rm -rf "$work"
done < "$list"
