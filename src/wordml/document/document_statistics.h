#pragma once
// ComputeStatistics: the text a statistic is taken over, and the statistic itself.

#include <cstdint>
#include <string>

#include "automation/word_constants.h"
#include "wordml/document/word_document.h"

namespace plenwick::wordml {

using namespace automation::word;  // the WdStatistic values

// The main story; with `includeSubdocuments`, also its text boxes, footnotes and endnotes,
// each as a story of its own.
std::u32string DocumentText(WordDocument& doc, bool includeSubdocuments);

// The text of a note (without its own reference mark, which holds no text).
std::u32string NoteText(WordDocument& doc, NoteKind kind, const pugi::xml_node& note);

// Raises std::runtime_error for statistics that need page layout.
int32_t Statistic(std::u32string_view text, int32_t statistic);

}  // namespace plenwick::wordml
