#!/usr/bin/env bash
# Usage: scripts/bench.sh [WORD...]
# Generates large sources and measures the cases whose names hold one of the words, or all of them.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_packages sqlite3 time
build release qxhost >&2
python3 -B bench/run.py build/release/qxhost build/bench "$@"
