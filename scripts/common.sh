# Shared by the scripts: the project root and the build folders.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
build_dir="${WNOVA_BUILD_DIR:-$root/build/release}"
# CI builds with warnings as errors.
wnova_cmake_options=()
if [ -n "${CI:-}" ]; then
  wnova_cmake_options+=(-DWNOVA_WERROR=ON)
fi
