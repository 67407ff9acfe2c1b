#!/usr/bin/env bash
# Workers side by side, in one run: documents per second of plenwick-batch with --jobs 1
# and --jobs 2 over copies of Word-saved corpus documents (four tasks), beside the native
# rezip floor and the python-docx script doing the same text replace; LibreOffice's .doc
# throughput with one office (--jobs 1) and two (--jobs 2); the peak memory of each run.
# The load average is printed before each round: other work on the cores skews every
# figure, and each round is a fresh copy, so take the best round of each.
# Usage: bench/scale/run.sh [COUNT] [ROUNDS] [DOCS]
#   (default 300 .docx documents, 3 rounds, every .doc document of the corpus)
set -euo pipefail
cd "$(dirname "$0")/../.."
count=${1:-300}
rounds=${2:-3}
doc_count=${3:-100000}
corpus=../shared/corpus
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DPLENWICK_BUILD_TESTS=OFF \
  -DPLENWICK_BUILD_GUI=OFF >/dev/null
cmake --build build-release -j2 --target plenwick-batch rezip_floor >/dev/null
batch=build-release/plenwick-batch

work=$(mktemp -d /tmp/plenwick-scale.XXXXXX)
trap 'rm -rf "$work"' EXIT
awk -F'\t' -v n="$count" 'NR==1{for(i=1;i<=NF;i++) if($i=="writer_guess") c=i}
            NR>1 && $c=="word-last-saved" && ++k <= n {print $1}' "$corpus/stats.tsv" > "$work/list"
docs=$(wc -l < "$work/list")
tasks=(--task '{"kind": "tkReplaceText", "FindText": "the", "ReplaceText": "THE"}'
       --task '{"kind": "tkReplaceFontSize", "Size": 11, "NewSize": 12}'
       --task '{"kind": "tkWordCount"}' --task '{"kind": "tkLetterCount"}')

fresh() {  # fresh copies of the documents into $1
  rm -rf "$1"; mkdir -p "$1"
  local n=0
  while read -r f; do n=$((n + 1)); cp "$corpus/$f" "$1/$n-$(basename "$f")"; done < "$work/list"
}

# Runs a command, printing documents per second and peak memory; $1 label, $2 count.
measure() {
  local label=$1 n=$2; shift 2
  local start end
  start=$(date +%s.%N)
  /usr/bin/time -o "$work/time" -f "%M" "$@" > "$work/out" 2>/dev/null || true
  end=$(date +%s.%N)
  awk -v l="$label" -v s="$start" -v e="$end" -v n="$n" -v m="$(tail -1 "$work/time")" \
    'BEGIN { printf "  %-22s %6.2f s  %8.1f documents/s  peak %6.1f MiB\n", l, e - s, n / (e - s), m / 1024 }'
}

echo "documents: $docs (Word-saved .docx), cores: $(nproc)"
for round in $(seq 1 "$rounds"); do
  echo "round $round, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
  fresh "$work/j1"; fresh "$work/j2"; fresh "$work/floor"; fresh "$work/python"
  measure "plenwick-batch --jobs 1" "$docs" "$batch" --jobs 1 "${tasks[@]}" --json "$work/j1"
  cp "$work/out" "$work/j1.json"
  measure "plenwick-batch --jobs 2" "$docs" "$batch" --jobs 2 "${tasks[@]}" --json "$work/j2"
  cp "$work/out" "$work/j2.json"
  measure "native rezip floor" "$docs" build-release/bench/speed/rezip_floor "$work"/floor/*
  measure "python-docx replace" "$docs" /usr/bin/python3 bench/speed/python_docx_replace.py the THE "$work"/python/*
  # The two runs must agree document for document.
  if ! diff -q <(sed 's|/j1/|/|' "$work/j1.json") <(sed 's|/j2/|/|' "$work/j2.json") >/dev/null; then
    echo "  --jobs 1 and --jobs 2 DIFFER"
  fi
done

# LibreOffice: the corpus's Word 97-2003 documents, each worker with its own office.
if [ "$doc_count" -gt 0 ] && ls "$corpus"/doc/*.doc >/dev/null 2>&1; then
  ls "$corpus"/doc/*.doc | head -n "$doc_count" > "$work/doc-list"
  ndoc=$(wc -l < "$work/doc-list")
  echo "LibreOffice: $ndoc .doc documents (office start included)"
  for round in $(seq 1 "$rounds"); do
    echo "round $round, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
    for jobs in 1 2; do
      rm -rf "$work/doc"; mkdir -p "$work/doc"
      xargs -d '\n' cp -t "$work/doc/" < "$work/doc-list"; chmod u+w "$work"/doc/*
      measure "$jobs office(s), --jobs $jobs" "$ndoc" "$batch" --jobs "$jobs" \
        --task '{"kind": "tkReplaceText", "FindText": "the", "ReplaceText": "THE"}' \
        --task '{"kind": "tkWordCount"}' --json "$work/doc"
      grep -c '"engine":"LibreOffice"' "$work/out" | sed 's/^/    served by LibreOffice: /'
    done
  done
fi
