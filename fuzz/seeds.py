#!/usr/bin/python3
"""Builds the seed folders of the fuzz harnesses from the document corpus.

Usage: fuzz/seeds.py CORPUS OUT [LIMIT]
Writes OUT/<harness>/ for every harness; LIMIT caps the seeds taken from each corpus folder
(spread over the folder) so that a short run does more than replay seeds.
"""
import hashlib
import io
import os
import re
import shutil
import struct
import sys
import zipfile

MAX_SEED = 256 * 1024
# The order of the password table in compound_file_fuzzer.cpp.
PASSWORDS = ["Password1234_", "password", "pass", "solrcell", "tika", "VelvetSweatshop", ""]


def files(folder, limit, max_size=MAX_SEED):
    if not os.path.isdir(folder):
        return []
    names = sorted(n for n in os.listdir(folder)
                   if os.path.isfile(os.path.join(folder, n))
                   and os.path.getsize(os.path.join(folder, n)) <= max_size)
    if limit and len(names) > limit:
        step = len(names) / limit
        names = [names[int(i * step)] for i in range(limit)]
    return [os.path.join(folder, n) for n in names]


def put(out, harness, data):
    folder = os.path.join(out, harness)
    os.makedirs(folder, exist_ok=True)
    name = hashlib.sha1(data).hexdigest()
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def story_seeds(path):
    """document.xml (or a notes part) NUL styles.xml, then four bytes of options."""
    try:
        with zipfile.ZipFile(io.BytesIO(read(path))) as z:
            names = {n.lower(): n for n in z.namelist()}
            styles = z.read(names["word/styles.xml"]) if "word/styles.xml" in names else b""
            for part in ("word/document.xml", "word/footnotes.xml"):
                if part in names:
                    main = z.read(names[part])
                    if len(main) + len(styles) <= MAX_SEED:
                        options = int(hashlib.sha1(main).hexdigest()[:8], 16)
                        yield main + b"\0" + styles + struct.pack("<I", options)
                        # The same with texts of its own: a word of the part and a code.
                        words = re.findall(rb"<w:t(?: [^>]*)?>([^<]{3,12})</w:t>", main)
                        if words:
                            find = words[options % len(words)].split(b" ")[0]
                            yield (main + b"\0" + styles + b"\0" + find + b"\0^&^p" +
                                   struct.pack("<I", options))
    except (zipfile.BadZipFile, KeyError, OSError, NotImplementedError, RuntimeError, ValueError):
        return


def passwords(corpus):
    table = {}
    tsv = os.path.join(corpus, "ENCRYPTED.tsv")
    if os.path.exists(tsv):
        for line in open(tsv, encoding="utf-8").read().splitlines()[1:]:
            cols = line.split("\t")
            if len(cols) > 4:
                table[os.path.basename(cols[0])] = cols[4]
    return table


def main():
    corpus, out = sys.argv[1], sys.argv[2]
    limit = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    shutil.rmtree(out, ignore_errors=True)
    here = os.path.dirname(os.path.abspath(__file__))
    # Hand-written seeds kept in the repository.
    hand = os.path.join(here, "seeds")
    for harness in os.listdir(hand) if os.path.isdir(hand) else []:
        for path in files(os.path.join(hand, harness), 0):
            put(out, harness, read(path))

    docx = files(os.path.join(corpus, "docx"), limit)
    doc = files(os.path.join(corpus, "doc"), limit, 128 * 1024)
    encrypted = files(os.path.join(corpus, "encrypted"), 0)
    malformed = files(os.path.join(corpus, "malformed"), 0)
    other = files(os.path.join(corpus, "other-formats"), 0)
    rtf = files(os.path.join(corpus, "rtf"), 0)
    odt = files(os.path.join(corpus, "odt"), 0)

    for path in docx + malformed + encrypted:
        if not path.endswith(".doc"):
            put(out, "zip_package", read(path))
    for path in docx + malformed:
        for seed in story_seeds(path):
            put(out, "story_xml", seed)
    known = passwords(corpus)
    for path in encrypted:
        # One byte past the last sector picks the password (see the harness).
        password = known.get(os.path.basename(path), "")
        index = PASSWORDS.index(password) if password in PASSWORDS else len(PASSWORDS) - 1
        put(out, "compound_file", read(path) + bytes([index]))
    for path in doc + malformed:
        if read(path)[:8] == b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1":
            put(out, "compound_file", read(path))
    for path in doc + encrypted:
        if path.endswith(".doc"):
            put(out, "doc_reader", read(path))
    for path in rtf:
        put(out, "rtf_reader", read(path))
    for path in odt:
        # The whole package, and its content.xml alone (see the harness).
        put(out, "odt_reader", read(path))
        try:
            with zipfile.ZipFile(io.BytesIO(read(path))) as z:
                if "content.xml" in z.namelist():
                    content = z.read("content.xml")
                    if len(content) <= MAX_SEED and content[:2] != b"PK":
                        put(out, "odt_reader", content)
        except (zipfile.BadZipFile, OSError, NotImplementedError, RuntimeError, ValueError):
            pass
    for path in docx[:max(1, len(docx) // 8)] + doc[:max(1, len(doc) // 4)] + encrypted + malformed + other:
        put(out, "file_kind", read(path))


if __name__ == "__main__":
    main()
