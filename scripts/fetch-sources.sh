#!/usr/bin/env bash
# Unpacks Debian's sources of SQLite, jsoncpp and pugixml into build/sources. Debian has no MinGW builds
# of them, and this way the DLL gets the very versions that the Linux library is tested with.
set -euo pipefail
source "$(dirname "$0")/common.sh"

sources=$PWD/build/sources
[[ -e $sources/complete ]] && exit 0
rm -rf "$sources"
mkdir -p "$sources"/apt/{lists/partial,cache,parts}
cd "$sources"

# A private source list, made from the machine's own mirror, leaves the system's apt state alone.
list_mirror() {
  apt-get indextargets --format 'deb-src $(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' \
    'Origin: Debian' "Codename: $(source /etc/os-release && echo "$VERSION_CODENAME")" | sort -u
}
[[ -n $(list_mirror) ]] || as_root apt-get update -qq
list_mirror >apt/sources.list
apt=(apt-get -qq -o "Dir::Etc::SourceList=$sources/apt/sources.list" -o "Dir::Etc::SourceParts=$sources/apt/parts"
     -o "Dir::State::Lists=$sources/apt/lists" -o "Dir::Cache=$sources/apt/cache" -o "APT::Sandbox::User=$(id -un)")
"${apt[@]}" update
(cd apt && "${apt[@]}" source --download-only sqlite3 libjsoncpp pugixml >/dev/null)

for package in sqlite3 libjsoncpp pugixml; do
  dpkg-source --no-check --no-copy -x apt/"$package"_*.dsc "$package" >/dev/null
done
mkdir amalgamation
(cd amalgamation && ../sqlite3/configure && make sqlite3.c) >amalgamation.log 2>&1 || { cat amalgamation.log; exit 1; }
rm -rf apt sqlite3
touch complete
