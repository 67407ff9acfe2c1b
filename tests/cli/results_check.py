#!/usr/bin/python3
"""Independent checks of plenwick-batch's results, with nothing but Python's own library.

  results_check.py count DOCX TEXT   how many times TEXT stands in the document's main
                                     text, ignoring case, counted left to right without
                                     overlaps (the matches a replace-all replaces)
  results_check.py csv FILE          the rows of a CSV file as JSON, read by the csv
                                     module; fails unless the file starts with a UTF-8 BOM
"""
import csv
import json
import sys
import xml.etree.ElementTree as ET
import zipfile

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
MC = "{http://schemas.openxmlformats.org/markup-compatibility/2006}"
# Text that is not part of the main story as find sees it: deleted and moved-away text,
# the fallback copy of alternate content, and text boxes (a story of their own).
SKIPPED = {W + "del", W + "moveFrom", MC + "Fallback", W + "txbxContent"}
# Characters that end one piece of text so that no match runs across them.
BREAKS = {W + "tab": "\t", W + "br": "\n", W + "cr": "\n", W + "sym": "\ufffc",
          W + "noBreakHyphen": "\u2011", W + "softHyphen": "\u00ad"}


def paragraph_texts(element, texts, current):
    for child in element:
        if child.tag in SKIPPED:
            continue
        if child.tag == W + "p":
            own = []
            paragraph_texts(child, texts, own)
            texts.append("".join(own))
        elif child.tag == W + "t":
            current.append(child.text or "")
        elif child.tag in BREAKS:
            current.append(BREAKS[child.tag])
        else:
            paragraph_texts(child, texts, current)


def count(path, text):
    with zipfile.ZipFile(path) as package:
        xml = package.read("word/document.xml")
    # Strict packages name the same elements in a namespace of their own.
    xml = xml.replace(b"http://purl.oclc.org/ooxml/wordprocessingml/main", W[1:-1].encode())
    root = ET.fromstring(xml)
    texts = []
    paragraph_texts(root.find(W + "body"), texts, [])
    needle = text.lower()
    return sum(paragraph.lower().count(needle) for paragraph in texts)


def main(args):
    if args[0] == "count":
        print(count(args[1], args[2]))
    elif args[0] == "csv":
        with open(args[1], "rb") as raw:
            if not raw.read(3) == b"\xef\xbb\xbf":
                sys.exit("no UTF-8 byte-order mark")
        with open(args[1], newline="", encoding="utf-8-sig") as f:
            print(json.dumps(list(csv.reader(f)), ensure_ascii=False))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
