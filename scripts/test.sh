#!/usr/bin/env bash
# Usage: scripts/test.sh [STAGE [CTEST OPTION...]]
# Runs every stage, or the one named: format, release, sanitize, threads, windows, tidy.
set -euo pipefail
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
    xargs -0 -P "$(nproc)" -n 1 clang-tidy-16 -p build/release --quiet 2> >(grep -v 'warnings\? generated' >&2)
}

run_tests() {
  local preset=$1
  shift
  build "$preset"
  [[ $preset != windows ]] || start_wine
  ctest --preset "$preset" --parallel "$(nproc)" "$@"
}

run_stage() {
  echo "== $1"
  case $1 in
    format) check_format ;;
    tidy) check_tidy ;;
    release | sanitize | threads | windows) run_tests "$@" ;;
    *) sed -n '2,3s/^# //p' scripts/test.sh >&2 && exit 2 ;;
  esac
}

if (($#)); then
  run_stage "$@"
else
  for stage in format release sanitize threads windows tidy; do run_stage "$stage"; done
fi
