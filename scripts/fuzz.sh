#!/usr/bin/env bash
# Usage: scripts/fuzz.sh SECONDS
# Builds the fuzz targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every target for SECONDS, as many at once as
# there are cores (WNOVA_FUZZ_JOBS to choose), and prints per target the
# executions, executions per second and faults found.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
seconds="${1:?usage: scripts/fuzz.sh SECONDS}"
san_dir="${WNOVA_SAN_BUILD_DIR:-$root/build/sanitize}"
parallel="${WNOVA_FUZZ_JOBS:-$jobs}"
max_len="${WNOVA_FUZZ_MAX_LEN:-262144}"
cmake -S "$root" -B "$san_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCMAKE_CXX_COMPILER=clang++ -DWNOVA_GUI=OFF -DWNOVA_SANITIZE=ON -DWNOVA_FUZZ=ON -DWNOVA_BENCH=OFF >/dev/null
cmake --build "$san_dir" -j "$parallel" >/dev/null
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

run_target() {
  local target="$1" corpus="$2" name
  name="$(basename "$target")"
  mkdir -p "$out/$name.corpus" "$out/$name.faults"
  cp -r "$corpus"/. "$out/$name.corpus"/ 2>/dev/null || true
  "$target" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=4096 -timeout=20 \
    -print_final_stats=1 -artifact_prefix="$out/$name.faults/" "$out/$name.corpus" >"$out/$name.log" 2>&1 || true
}

while read -r target corpus; do
  [ -n "$target" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_target "$target" "$corpus" &
done <"$san_dir/fuzz-targets.txt"
wait

printf '%-28s %14s %10s %7s\n' target executions exec/s faults
status=0
while read -r target _; do
  [ -n "$target" ] || continue
  name="$(basename "$target")"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log" | tail -1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$out/$name.log" | tail -1)"
  faults="$(find "$out/$name.faults" -type f | wc -l)"
  printf '%-28s %14s %10s %7s\n' "$name" "${runs:-?}" "${rate:-?}" "$faults"
  if [ "$faults" -gt 0 ] || [ -z "$runs" ]; then
    status=1
    mkdir -p "$root/build/fuzz-faults"
    cp "$out/$name.log" "$root/build/fuzz-faults/$name.log"
    find "$out/$name.faults" -type f -exec cp {} "$root/build/fuzz-faults/" \;
  fi
done <"$san_dir/fuzz-targets.txt"
[ "$status" -eq 0 ] || echo "faults and logs are kept in build/fuzz-faults"
exit "$status"
