#!/usr/bin/env bash
# Builds the library and an invented phone, and runs the example host over one request for each package type.
set -euo pipefail
source "$(dirname "$0")/common.sh"

build release qxhost
demo=build/demo
rm -rf "$demo"
python3 examples/makephone.py "$demo"

status=0
for request in "$demo"/requests/*.json; do
  name=$(basename "$request" .json)
  [[ $name == *.new ]] && road=new || road=filter
  printf '%-32s' "$name"
  build/release/qxhost "$road" "$request" "$demo/results/$name/result.json" "$demo" "$demo/phone/config" || status=1
done
echo "Chunk files and pictures lie beside each result. The log is $demo/QXDataPackage.log."
exit "$status"
