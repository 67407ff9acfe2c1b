#pragma once
// The text of an OpenDocument text file (its content.xml) as the counting rules take it:
// the main story (paragraphs, headings, lists, tables, sections, index bodies, fields'
// shown text) and each footnote and endnote. Frames (text boxes, pictures, captions in
// them), comments, list labels and the text of tracked deletions are left out, as Word
// leaves them out of a document's main story and its counts; tracked insertions stay.

#include <string_view>

#include "wordml/reader/text_document.h"

namespace plenwick::wordml::odt {

// Reads the package `bytes` into `into`. Raises reader::ReadError: Damaged for a file that
// breaks the format ("The OpenDocument text document is damaged: ..."), Unsupported for
// an encrypted one or another kind of OpenDocument file.
void ReadOdtText(std::string_view bytes, reader::TextDocument& into);

}  // namespace plenwick::wordml::odt
