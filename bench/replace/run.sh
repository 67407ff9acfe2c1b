#!/bin/sh
# plenwick-batch end to end on the two shapes of replace_bench, N letters or runs (default
# 1000000): prints the wall time and the largest resident memory of each run.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
batch=${PLENWICK_BATCH:-$here/../../build/plenwick-batch}
n=${1:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/make_shapes.py" "$work" "$n"
measure() {
  name=$1
  shift
  cp "$work/$doc" "$work/run.docx"
  /usr/bin/time -f "$name: %e s wall, %U s user, %S s system, %M KiB peak" "$batch" --json "$@" "$work/run.docx" > /dev/null
}
doc=long-run-$n.docx
measure "one run of $n letters, \"e\" -> \"ee\"" \
  --task '{"kind": "tkReplaceText", "FindText": "e", "ReplaceText": "ee"}'
doc=many-runs-$n.docx
echo "many-runs part: $(unzip -p "$work/$doc" word/document.xml | wc -c) bytes"
measure "$n runs, remove highlighting" --task '{"kind": "tkRemoveHighlighting"}'
measure "$n runs, replace font size 11 -> 14" \
  --task '{"kind": "tkReplaceFontSize", "Size": 11, "NewSize": 14}'
