#!/usr/bin/env bash
# Usage: scripts/test.sh [STAGE [OPTION...]]
# Runs every stage, or the one named: format, release, sanitize, threads, windows, platforms, install, fuzz, tidy.
# The options go to CTest, or for fuzz to libFuzzer.
set -euo pipefail

# Debian's Wine fails to start when the kernel happens to put its heap where Windows keeps its shared page, and
# the sanitizers mind some random layouts too. So addresses are fixed, where the system allows it.
if [[ -z ${QX_FIXED_ADDRESSES:-} ]] && setarch -R true 2>/dev/null; then
  QX_FIXED_ADDRESSES=1 exec setarch -R bash "$0" "$@"
fi
source "$(dirname "$0")/common.sh"

check_format() {
  install_packages clang-format-16
  find code tests examples \( -name '*.h' -o -name '*.c' -o -name '*.cpp' \) -print0 |
    xargs -0 clang-format-16 --dry-run --Werror
}

check_tidy() {
  install_packages "${BUILD_PACKAGES[@]}" clang-tidy-16
  cmake --preset release --log-level=WARNING >/dev/null
  find code/src -name '*.cpp' -not -path '*/windows/*' -print0 |
    xargs -0 -P "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -n 1 clang-tidy-16 -p build/release --quiet 2> >(grep -v 'warnings\? generated' >&2)
}

run_tests() {
  local preset=$1
  shift
  build "$preset"
  [[ $preset != windows ]] || start_wine
  ctest --preset "$preset" --parallel "$(nproc)" "$@"
}

compare_platforms() {
  build release qxhost
  build windows qxhost
  start_wine
  TZ=EST5EDT python3 -B tests/compareplatforms.py build/release/qxhost build/windows/qxhost.exe build/platforms
}

# Builds the example host as a user would, against the installed package alone, and has it run one request.
check_install() {
  local folder=$PWD/build/install
  build release QXDataPackageSDK
  rm -rf "$folder"
  cmake --install build/release --prefix "$folder/prefix"
  cmake -S examples -B "$folder/host" -G Ninja -DCMAKE_PREFIX_PATH="$folder/prefix" >/dev/null
  cmake --build "$folder/host"
  python3 examples/makephone.py "$folder/sample"
  "$folder/host/qxhost" filter "$folder/sample/requests/03-android-calls.json" "$folder/result.json" "$folder" \
    "$folder/sample/phone/config"
}

fuzz() {
  install_packages clang-16 libclang-rt-16-dev llvm-16
  build fuzz
  python3 -B tests/fuzz/makeseeds.py build/fuzz/corpus
  (cd build/fuzz && ./fuzz_readers -max_total_time=30 -max_len=8192 -timeout=20 -verbosity=0 -print_final_stats=1 "$@" corpus)
}

run_stage() {
  echo "== $1"
  case $1 in
    format) check_format ;;
    tidy) check_tidy ;;
    platforms) compare_platforms ;;
    install) check_install ;;
    fuzz) fuzz "${@:2}" ;;
    release | sanitize | threads | windows) run_tests "$@" ;;
    *) sed -n '2,4s/^# //p' scripts/test.sh >&2 && exit 2 ;;
  esac
}

if (($#)); then
  run_stage "$@"
else
  for stage in format release sanitize threads windows platforms install fuzz tidy; do run_stage "$stage"; done
fi
