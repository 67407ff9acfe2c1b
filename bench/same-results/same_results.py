"""Compares the outputs of two plenwick-batch runs kept by compare.sh: OLD and NEW folders
holding docs/, stdout, stderr, status and any report.rtf / results.csv.

Everything must be byte-identical, except JSON lines on stdout, where a "words" or
"letters" of 0 in NEW may stand for null in OLD (the older build wrote a count of 0 as not
counted). Exit status: 0 same; 1 different; 3 only documents differ (their names, one a
line, in NEW/differing-documents), which compare.sh then checks against the older build
run twice: a word processor may write random identifiers into each save."""
import filecmp
import json
import os
import sys


def files_under(root):
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


def same_json_lines(old_text, new_text):
    old_lines, new_lines = old_text.splitlines(), new_text.splitlines()
    if len(old_lines) != len(new_lines):
        return False
    for old_line, new_line in zip(old_lines, new_lines):
        if old_line == new_line:
            continue
        try:
            old, new = json.loads(old_line), json.loads(new_line)
        except ValueError:
            return False
        for key in ("words", "letters"):
            if new.get(key) == 0 and old.get(key) is None:
                old[key] = 0
        if old != new:
            print("  json: %s\n     vs %s" % (old_line, new_line))
            return False
    return True


def main(old_root, new_root):
    same = True
    documents = []
    old_files, new_files = files_under(old_root), files_under(new_root)
    if old_files != new_files:
        print("  different files:", sorted(set(old_files) ^ set(new_files))[:10])
        return False
    for name in old_files:
        old_path, new_path = os.path.join(old_root, name), os.path.join(new_root, name)
        if filecmp.cmp(old_path, new_path, shallow=False):
            continue
        if name == "stdout":
            with open(old_path, encoding="utf-8", errors="replace") as o, \
                 open(new_path, encoding="utf-8", errors="replace") as n:
                old_text, new_text = o.read(), n.read()
            if old_text.lstrip().startswith("{") and same_json_lines(old_text, new_text):
                continue
        if name.startswith("docs" + os.sep):
            documents.append(name)
            continue
        print("  differs:", name)
        same = False
    if same and documents:
        with open(os.path.join(new_root, "differing-documents"), "w") as out:
            out.write("".join(d + "\n" for d in documents))
        return 3
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
