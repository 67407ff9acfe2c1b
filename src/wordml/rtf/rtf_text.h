#pragma once
// The text of an RTF file as the counting rules take it: the main story and each
// footnote and endnote. Font tables, style sheets, document information, headers and
// footers, pictures, objects, shapes, list labels, comments, field instructions and every
// "\*" destination this reader does not know are left out; field results are kept. Text
// marked deleted (tracked changes) is left out, as Word leaves it out of its counts.

#include <string_view>

#include "wordml/reader/text_document.h"

namespace plenwick::wordml::rtf {

// The most levels of braces a file may nest.
constexpr int kMaxGroupDepth = 1000;

// Reads `bytes` into `into` (its main text and notes). Raises reader::ReadError for a file
// that is not RTF or breaks its rules ("The RTF document is damaged: ...").
void ReadRtfText(std::string_view bytes, reader::TextDocument& into);

}  // namespace plenwick::wordml::rtf
