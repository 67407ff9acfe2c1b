#!/usr/bin/python3
"""Writes the two documents replace_bench measures, as .docx packages for plenwick-batch:
long-run-N.docx (one run of N letters "e") and many-runs-N.docx (N one-character runs with
size and highlighting)."""
import sys
import zipfile

HEAD = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p>')
TAIL = '</w:p><w:sectPr/></w:body></w:document>'
TYPES = ('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
         '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
         '<Default Extension="xml" ContentType="application/xml"/>'
         '<Override PartName="/word/document.xml" '
         'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>')
RELS = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" '
        'Target="word/document.xml"/></Relationships>')
RUN = '<w:r><w:rPr><w:sz w:val="22"/><w:highlight w:val="yellow"/></w:rPr><w:t>e</w:t></w:r>'


def write(path, document):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", TYPES)
        z.writestr("_rels/.rels", RELS)
        z.writestr("word/document.xml", document)


def main():
    folder, n = sys.argv[1], int(sys.argv[2])
    write(f"{folder}/long-run-{n}.docx", HEAD + "<w:r><w:t>" + "e" * n + "</w:t></w:r>" + TAIL)
    write(f"{folder}/many-runs-{n}.docx", HEAD + RUN * n + TAIL)


if __name__ == "__main__":
    main()
