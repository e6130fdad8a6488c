#!/usr/bin/env bash
# Usage: scripts/fuzz.sh SECONDS
# Builds the fuzz targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every target for SECONDS, as many at once as
# there are cores (WNOVA_FUZZ_JOBS to choose), and prints per target the
# executions, executions per second and faults found. Each target makes inputs
# up to its own largest size (WNOVA_FUZZ_MAX_LEN for one size for all).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
seconds="${1:?usage: scripts/fuzz.sh SECONDS}"
san_dir="${WNOVA_SAN_BUILD_DIR:-$root/build/sanitize}"
parallel="${WNOVA_FUZZ_JOBS:-$jobs}"
cmake -S "$root" -B "$san_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCMAKE_CXX_COMPILER=clang++ -DWNOVA_GUI=OFF -DWNOVA_SANITIZE=ON -DWNOVA_FUZZ=ON -DWNOVA_BENCH=OFF >/dev/null
mapfile -t targets < <(awk '{ n = split($1, p, "/"); print p[n] }' "$san_dir/fuzz-targets.txt")
cmake --build "$san_dir" -j "$parallel" --target "${targets[@]}" >/dev/null
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Allocation stacks one frame deep: unwound further by frame pointers through
# the system libraries (built without them) they pick up stale stack words,
# and every such stack stays in the sanitizer's stack store for good, so that a
# fast target grows by gigabytes and slows down. A fault's own stack is
# unwound exactly either way; rerun a saved input with ASAN_OPTIONS= for the
# full allocation stacks. A quarantine of 64 MB (256 MB by default) still holds
# every block freed within many inputs and keeps the memory a target cycles
# through smaller (fewer page faults and cache misses): the targets that
# allocate large blocks run a fifth or more faster, the others about the same.
export ASAN_OPTIONS="${ASAN_OPTIONS-malloc_context_size=1:quarantine_size_mb=64}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

run_target() {
  local target="$1" corpus="$2" max_len="${WNOVA_FUZZ_MAX_LEN:-$3}" name
  name="$(basename "$target")"
  mkdir -p "$out/$name.corpus" "$out/$name.faults"
  cp -r "$corpus"/. "$out/$name.corpus"/ 2>/dev/null || true
  "$target" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=4096 -timeout=20 \
    -print_final_stats=1 -artifact_prefix="$out/$name.faults/" "$out/$name.corpus" >"$out/$name.log" 2>&1 || true
}

while read -r target corpus max_len; do
  [ -n "$target" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_target "$target" "$corpus" "$max_len" &
done <"$san_dir/fuzz-targets.txt"
wait

printf '%-28s %14s %10s %7s %8s\n' target executions exec/s faults max_len
status=0
while read -r target _ max_len; do
  [ -n "$target" ] || continue
  name="$(basename "$target")"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log" | tail -1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$out/$name.log" | tail -1)"
  faults="$(find "$out/$name.faults" -type f | wc -l)"
  printf '%-28s %14s %10s %7s %8s\n' "$name" "${runs:-?}" "${rate:-?}" "$faults" "${WNOVA_FUZZ_MAX_LEN:-$max_len}"
  if [ "$faults" -gt 0 ] || [ -z "$runs" ]; then
    status=1
    mkdir -p "$root/build/fuzz-faults"
    cp "$out/$name.log" "$root/build/fuzz-faults/$name.log"
    find "$out/$name.faults" -type f -exec cp {} "$root/build/fuzz-faults/" \;
  fi
done <"$san_dir/fuzz-targets.txt"
[ "$status" -eq 0 ] || echo "faults and logs are kept in build/fuzz-faults"
exit "$status"
