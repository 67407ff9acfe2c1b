#!/usr/bin/env bash
# Runs two builds of plenwick-batch over copies of the corpus with the same tasks and the
# clock frozen, and checks that they give byte-identical documents, reports (text and RTF),
# CSV, standard error and exit status, and JSON lines that differ only where the newer
# build writes a count of 0 that the older one wrote as null.
# Usage: bench/same-results/compare.sh OLD_BATCH NEW_BATCH [CORPUS]
#   COMPARE_KEEP=DIR keeps the outputs of each comparison that differs in DIR/<n>/.
#   COMPARE_ONLY=REGEX runs only the comparisons whose name matches.
# Needs faketime (Debian's faketime package) and LibreOffice for the .doc changes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
old=$(realpath "$1")
new=$(realpath "$2")
corpus=$(realpath "${3:-$here/../../../shared/corpus}")
faketime_lib=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -1)
[ -n "$faketime_lib" ] || { echo "compare.sh: needs the faketime package" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
work=$scratch/work   # both builds run in the same folder, so their outputs name the same paths
failures=0

tasks=(
  --task '{"kind":"tkReplaceText","FindText":"the","ReplaceText":"THE"}'
  --task '{"kind":"tkReplaceFontSize","Size":11,"NewSize":12}'
  --task '{"kind":"tkRemoveHighlighting"}'
  --task '{"kind":"tkReplaceFont","Size":12,"FontName":"Times New Roman","Bold":false,"Italic":false,"Underline":false,"NewSize":12,"NewFontName":"Arial","NewBold":false,"NewItalic":false,"NewUnderline":false}'
  --task '{"kind":"tkWordCount","IncludeNotes":true}'
  --task '{"kind":"tkLetterCount","IncludeSpaces":false}'
)

# run BATCH OUT SOURCE... -- ARGS: copies the sources into the work folder, runs BATCH
# there and keeps the documents, outputs and status in OUT.
run() {
  local batch=$1 out=$2
  shift 2
  local sources=()
  while [ "$1" != "--" ]; do sources+=("$1"); shift; done
  shift
  rm -rf "$work"
  mkdir -p "$work/docs" "$out"
  for s in "${sources[@]}"; do cp -r "$s" "$work/docs/"; done
  local status=0
  (cd "$work" && LD_PRELOAD=$faketime_lib FAKETIME="2026-01-01 12:00:00" \
     FAKETIME_DONT_FAKE_MONOTONIC=1 "$batch" "$@" docs >stdout 2>stderr) || status=$?
  echo "$status" >"$work/status"
  mv "$work"/* "$out/"
}

# compare NAME SOURCE... -- ARGS
compare() {
  local name=$1
  shift
  if [ -n "${COMPARE_ONLY:-}" ] && ! [[ $name =~ $COMPARE_ONLY ]]; then return; fi
  local started=$SECONDS
  run "$old" "$scratch/old" "$@"
  run "$new" "$scratch/new" "$@"
  local verdict=0
  /usr/bin/python3 "$here/same_results.py" "$scratch/old" "$scratch/new" || verdict=$?
  if [ "$verdict" = 3 ]; then
    # Only documents differ: the same if the older build, run again, differs from itself
    # on each of them.
    local unstable=0 document
    run "$old" "$scratch/again" "$@"
    while read -r document; do
      if cmp -s "$scratch/old/$document" "$scratch/again/$document"; then
        echo "  differs: $document"
        verdict=1
      else
        unstable=$((unstable + 1))
      fi
    done <"$scratch/new/differing-documents"
    rm -rf "$scratch/again"
    if [ "$verdict" = 3 ]; then
      verdict=0
      name="$name ($unstable documents differ from run to run in both builds)"
    fi
  fi
  if [ "$verdict" = 0 ]; then
    echo "same: $name ($((SECONDS - started)) s)"
  else
    echo "DIFFERENT: $name"
    failures=$((failures + 1))
    if [ -n "${COMPARE_KEEP:-}" ]; then
      mkdir -p "$COMPARE_KEEP/$failures"
      mv "$scratch/old" "$scratch/new" "$COMPARE_KEEP/$failures/"
      echo "$name" >"$COMPARE_KEEP/$failures/name"
    fi
  fi
  rm -rf "$scratch/old" "$scratch/new"
}

every_mode() {
  local name=$1
  shift
  compare "$name" "$@" --csv results.csv --report report.rtf
  compare "$name --dry-run" "$@" --dry-run --csv results.csv --report report.rtf
  compare "$name --json" "$@" --json
  compare "$name --dry-run --json" "$@" --dry-run --json
}

every_mode "docx" "$corpus/docx" -- --filter '*.do*' "${tasks[@]}"
every_mode "doc" "$corpus/doc" -- --filter '*.doc' "${tasks[@]}"
compare "doc counts" "$corpus/doc" -- --filter '*.doc' --csv results.csv \
  --task '{"kind":"tkWordCount","IncludeNotes":true}' --task '{"kind":"tkLetterCount","IncludeSpaces":true}'
compare "malformed and other formats" "$corpus/malformed" "$corpus/other-formats" -- \
  --filter '*' --csv results.csv "${tasks[@]}"
# Each encrypted sample with its own password, once with a wrong one.
while IFS=$'\t' read -r file _ _ _ password _; do
  [ "$file" = file ] && continue
  every_mode "$file" "$corpus/$file" -- --filter '*' --password "$password" "${tasks[@]}"
done <"$corpus/ENCRYPTED.tsv"
compare "encrypted, wrong password" "$corpus/encrypted" -- --filter '*' --password nope --json "${tasks[@]}"

if [ "$failures" -gt 0 ]; then
  echo "$failures comparisons differ"
  exit 1
fi
echo "every comparison gave the same results"
