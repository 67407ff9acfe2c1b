"""The comparison script: the same text replace with python-docx, run by run.

It does less than the engine (no matches across runs, no notes, no style-derived sizes);
it is here only as a speed reference. Usage: python_docx_replace.py FIND REPLACE FILE...
"""
import sys
import time

import docx


def main():
    find, replace, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    start = time.monotonic()
    done = failed = 0
    for path in files:
        try:
            document = docx.Document(path)
            for paragraph in document.paragraphs:
                for run in paragraph.runs:
                    if find in run.text:
                        run.text = run.text.replace(find, replace)
            document.save(path)
            done += 1
        except Exception:  # a document python-docx cannot read
            failed += 1
    seconds = time.monotonic() - start
    print(f"python-docx: {done} documents ({failed} failed) in {seconds:.2f} s = "
          f"{done / seconds:.1f} documents/s")


if __name__ == "__main__":
    main()
