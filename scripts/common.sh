# Sourced by the other scripts: moves to the project's root, installs packages and builds presets.

cd "$(dirname "${BASH_SOURCE[0]}")/.."
export LC_ALL=C.UTF-8

readonly BUILD_PACKAGES=(g++ cmake ninja-build ccache python3 googletest
                         libsqlite3-dev libjsoncpp-dev libpugixml-dev zlib1g-dev sqlite3)
readonly WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 dpkg-dev make tcl)

as_root() {
  if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# install_packages NAME...: installs those Debian packages that are missing.
install_packages() {
  local package missing=()
  for package in "$@"; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qq -y --no-install-recommends "${missing[@]}" >/dev/null
}

# build PRESET [TARGET...]: installs what the preset needs, then configures and builds it.
build() {
  local preset=$1
  shift
  install_packages "${BUILD_PACKAGES[@]}"
  if [[ $preset == windows ]]; then
    install_packages "${WINDOWS_PACKAGES[@]}"
    scripts/fetch-sources.sh
  fi
  cmake --preset "$preset" --log-level=WARNING >/dev/null
  cmake --build --preset "$preset" ${1:+--target "$@"}
}

# start_wine: keeps one Wine server up until the script ends, so that a test starts in milliseconds.
start_wine() {
  export WINEPREFIX=$PWD/build/wine WINEDEBUG=-all
  mkdir -p "$WINEPREFIX"
  trap 'wineserver -k 2>/dev/null || true' EXIT
  wineserver -p </dev/null >/dev/null 2>&1 || true
  wineboot </dev/null >/dev/null 2>&1
}
