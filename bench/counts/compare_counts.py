#!/usr/bin/python3
"""Sets the built-in engine's ComputeStatistics beside an independent count of the same
main-story text, over every .docx of the corpus, and explains where they differ.

The independent count takes the text python-docx gives for the body's paragraphs and
tables (nested tables included) and splits it on white space. Word's stored statistics in
docProps/app.xml are not used: they are mostly an estimate, not a count.

Usage: compare_counts.py [--tool build/bench/counts/wordml_counts] [--corpus ../shared/corpus]
                         [--details FILE]
"""

import argparse
import collections
import os
import re
import subprocess
import sys
import zipfile
from xml.etree import ElementTree

import docx  # Debian: python3-docx
from docx.table import Table
from docx.text.paragraph import Paragraph

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"

# Features of the main part that make the two extractions see different text, in the
# order a difference is attributed to them. The regular expressions run on document.xml.
FEATURES = [
    ("merged table cells: python-docx gives a merged cell once per grid column it spans", r"<w:(gridSpan|vMerge)\b"),
    ("tracked insertions (w:ins): python-docx skips runs inside them", r"<w:ins\b"),
    ("hyperlinks: python-docx 0.8 skips runs inside w:hyperlink", r"<w:hyperlink\b"),
    ("content controls (w:sdt): python-docx skips their content", r"<w:sdt\b"),
    ("simple fields (w:fldSimple): python-docx skips their result", r"<w:fldSimple\b"),
    ("smart tags / custom XML: python-docx skips runs inside them", r"<w:(smartTag|customXml)\b"),
    ("moved text (w:moveTo)", r"<w:moveTo\b"),
    ("symbols (w:sym) and non-breaking/optional hyphens: not text for python-docx", r"<w:(sym|noBreakHyphen|softHyphen)\b"),
    ("text boxes: python-docx reads the text inside drawings of runs", r"<w:txbxContent\b"),
    ("line breaks (w:br, w:cr): Word's rule counts them among characters with spaces", r"<w:(br|cr)\b(?![^>]*w:type=\"(page|column)\")"),
    ("East Asian text: each character is a word for Word", r"[\u3040-\u30ff\u3400-\u9fff\uf900-\ufaff]"),
    ("field codes without w:instrText (w:fldChar only)", r"<w:fldChar\b"),
]


def independent_count(path):
    document = docx.Document(path)
    texts = []

    def visit_table(table):
        for row in table.rows:
            for cell in row.cells:
                for p in cell.paragraphs:
                    texts.append(p.text)
                for t in cell.tables:
                    visit_table(t)

    body = document.element.body
    for child in body.iterchildren():
        if child.tag == W + "p":
            texts.append(Paragraph(child, document).text)
        elif child.tag == W + "tbl":
            visit_table(Table(child, document))
    text = "\n".join(texts)
    words = len(text.split())
    chars = sum(1 for c in text if not c.isspace())
    with_spaces = chars + sum(1 for c in text if c in " \t\u00a0")
    return words, chars, with_spaces


SKIP = {W + "del", W + "moveFrom", W + "instrText", W + "delText", W + "txbxContent", W + "pPr", W + "rPr",
        "{http://schemas.openxmlformats.org/markup-compatibility/2006}Fallback"}


def story_text(path):
    """A second, independent extraction with the standard library only: the text of the
    main story as Word defines it (deleted text, field codes, text boxes and fallback
    copies left out), with breaks as white space."""
    with zipfile.ZipFile(path) as z:
        rels = z.read("_rels/.rels").decode("utf-8", "replace")
        target = re.search(r'Target="/?([^"]*)"[^>]*Type="[^"]*/officeDocument"|Type="[^"]*/officeDocument"[^>]*Target="/?([^"]*)"', rels)
        name = (target.group(1) or target.group(2)) if target else "word/document.xml"
        root = ElementTree.fromstring(z.read(name))
    out = []

    def walk(node):
        for child in node:
            tag = child.tag
            if tag in SKIP:
                continue
            if tag == W + "t":
                out.append(child.text or "")
            elif tag in (W + "tab", W + "ptab"):
                out.append("\t")
            elif tag in (W + "br", W + "cr"):
                kind = child.get(W + "type", "")
                out.append("\f" if kind in ("page", "column") else "\n")
            elif tag == W + "noBreakHyphen":
                out.append("-")
            elif tag == W + "sym":
                out.append("*")
            else:
                walk(child)
                if tag == W + "p":
                    out.append("\r")

    body = root.find(W + "body")
    if body is not None:
        walk(body)
    text = "".join(out)
    # Word's white space (not Python's: U+0085 and the control characters are text to Word).
    spaces = " \t\u00a0\u1680\u202f\u205f\u3000" + "".join(chr(c) for c in range(0x2000, 0x200B))
    marks = "\r\n\f"
    # East Asian ideographs and kana are words of their own; their punctuation separates.
    spaced = re.sub(r"[\u3001-\u303f\uff01-\uff0f\uff1a-\uff20\uff3b-\uff40\uff5b-\uff65]", " ", text)
    spaced = re.sub(r"([\u3040-\u30ff\u3100-\u312f\u31f0-\u31ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff66-\uff9f])", r" \1 ", spaced)
    words = len([w for w in re.split("[" + re.escape(spaces + marks) + "]+", spaced) if w])
    chars = sum(1 for c in text if c not in spaces + marks)
    with_spaces = chars + sum(1 for c in text if c in spaces or c == "\n")
    return words, chars, with_spaces


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", default=os.path.join(root, "build", "bench", "counts", "wordml_counts"))
    parser.add_argument("--corpus", default=os.path.join(root, "..", "shared", "corpus"))
    parser.add_argument("--details", help="write one line per disagreeing file here")
    args = parser.parse_args()

    folder = os.path.join(args.corpus, "docx")
    files = sorted(os.path.join(folder, f) for f in os.listdir(folder))
    out = subprocess.run([args.tool] + files, check=True, capture_output=True, text=True).stdout
    engine = {}
    for line in out.splitlines():
        cols = line.split("\t")
        engine[cols[0]] = cols[1:]

    totals = collections.Counter()
    causes = collections.Counter()
    examples = collections.defaultdict(list)
    details = []
    stdlib_diffs = []
    for path in files:
        cols = engine.get(path)
        if cols is None or cols[7]:
            totals["engine refused"] += 1
            details.append(f"{os.path.basename(path)}\tengine refused: {cols[7] if cols else '?'}")
            continue
        try:
            ref = independent_count(path)
        except Exception as e:  # python-docx cannot read it (templates, macro files): skipped
            totals["python-docx failed"] += 1
            details.append(f"{os.path.basename(path)}\tpython-docx failed: {type(e).__name__}")
            continue
        ours = tuple(int(c) for c in cols[:3])
        try:
            own = story_text(path)
            totals["stdlib compared"] += 1
            if own == ours:
                totals["stdlib all three equal"] += 1
            else:
                stdlib_diffs.append(f"{os.path.basename(path)} engine {ours} stdlib {own}")
        except Exception as e:
            stdlib_diffs.append(f"{os.path.basename(path)} stdlib extraction failed: {e}")
        totals["compared"] += 1
        for name, a, b in zip(("words", "characters", "with spaces"), ours, ref):
            if a == b:
                totals[name + " equal"] += 1
        if ours == ref:
            totals["all three equal"] += 1
            continue
        with zipfile.ZipFile(path) as z:
            main = next((n for n in z.namelist() if n.lower() == "word/document.xml"), None)
            xml = z.read(main).decode("utf-8", "replace") if main else ""
        cause = next((name for name, rx in FEATURES if re.search(rx, xml)), "no listed feature")
        causes[cause] += 1
        if len(examples[cause]) < 3:
            examples[cause].append(f"{os.path.basename(path)} engine {ours} independent {ref}")
        details.append(f"{os.path.basename(path)}\t{ours}\t{ref}\t{cause}")

    n = totals["compared"]
    print(f"documents: {len(files)}, compared: {n}, engine refused: {totals['engine refused']}, "
          f"python-docx failed: {totals['python-docx failed']}")
    for key in ("words equal", "characters equal", "with spaces equal", "all three equal"):
        print(f"  {key}: {totals[key]} ({100.0 * totals[key] / max(n, 1):.1f}%)")
    print(f"independent standard-library extraction of the same story: {totals['stdlib all three equal']} "
          f"of {totals['stdlib compared']} agree on all three counts")
    for d in stdlib_diffs[:15]:
        print(f"  differs: {d}")
    print("python-docx text (body paragraphs and tables), split on white space:")
    print("disagreements by first feature present:")
    for cause, count in causes.most_common():
        print(f"  {count:4d}  {cause}")
        for e in examples[cause]:
            print(f"          e.g. {e}")
    if args.details:
        with open(args.details, "w") as f:
            f.write("\n".join(details) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
