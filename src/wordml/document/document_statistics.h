#pragma once
// ComputeStatistics: the text a statistic is taken over, and the statistic itself.

#include <cstdint>
#include <string>

#include "wordml/document/word_document.h"

namespace plenwick::wordml {

// WdStatistic values.
constexpr int32_t wdStatisticWords = 0;
constexpr int32_t wdStatisticLines = 1;
constexpr int32_t wdStatisticPages = 2;
constexpr int32_t wdStatisticCharacters = 3;
constexpr int32_t wdStatisticParagraphs = 4;
constexpr int32_t wdStatisticCharactersWithSpaces = 5;
constexpr int32_t wdStatisticFarEastCharacters = 6;

// The main story; with `includeSubdocuments`, also its text boxes, footnotes and endnotes,
// each as a story of its own.
std::u32string DocumentText(WordDocument& doc, bool includeSubdocuments);

// The text of a note (without its own reference mark, which holds no text).
std::u32string NoteText(WordDocument& doc, NoteKind kind, const pugi::xml_node& note);

// Raises std::runtime_error for statistics that need page layout.
int32_t Statistic(std::u32string_view text, int32_t statistic);

}  // namespace plenwick::wordml
