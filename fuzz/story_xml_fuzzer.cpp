// XML parts through the story model: the main part's story and its text boxes are read,
// counted, searched and replaced (with and without formatting), resized, and written back.
//
// Input: the main part, optionally followed by a NUL byte and a styles part, and then by a
// NUL and a Find What text and a NUL and a Replace With text; the last four bytes choose the
// options and, when the input gives none, the texts (scripts/fuzz seeds it that way).

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "wordml/document/document_statistics.h"
#include "wordml/model/find_pattern.h"
#include "wordml/model/font_criteria.h"
#include "wordml/model/formatting.h"
#include "wordml/model/replace_all.h"
#include "wordml/model/story.h"
#include "wordml/package/zip_package.h"
#include "wordml/xml/xml_part.h"

using namespace plenwick::wordml;

namespace {

// Find What texts besides a piece of the story's own text: every ^ code the engine offers.
const char* const kFindTexts[] = {
    "", "e", "the", " ", "^p", "^t", "^l", "^m", "^n", "^s", "^~", "^-", "^^", "^?", "^#",
    "^$", "^w", "^13", "^0065", "a^pb", "^?^?^?", "^w^p", "^p^p", "^$^#", "^+", "^=", "x^",
};
const char* const kReplaceTexts[] = {
    "", "x", "^&", "^&^&", "^p", "^l", "^t", "^m", "^n", "A longer replacement text",
    "^p^p", "a^pb", "^^", "^0", "\xC3\xA9", "^s", "^c", "^?",
};

FontCriteria Criteria(unsigned bits) {
  FontCriteria c;
  if (bits & 1) c.halfPoints = (bits & 2) ? 24 : 20;
  if (bits & 4) c.bold = (bits & 8) != 0;
  if (bits & 16) c.italic = true;
  if (bits & 32) c.underline = 1;
  if (bits & 64) c.highlight = true;
  if (bits & 128) c.name = "Arial";
  return c;
}

template <size_t N>
const char* Pick(const char* const (&table)[N], unsigned index) {
  return table[index % N];
}

std::string Serialize(const pugi::xml_document& doc) { return WriteXmlPart(doc); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint32_t config = input.ConsumeIntegral<uint32_t>();
  const std::string parts = input.ConsumeRemainingBytesAsString();
  std::vector<std::string_view> segments;
  for (std::string_view rest = parts;;) {
    const size_t nul = rest.find('\0');
    segments.push_back(rest.substr(0, nul));
    if (nul == std::string_view::npos || segments.size() == 4) break;
    rest.remove_prefix(nul + 1);
  }
  const std::string_view mainXml = segments[0];
  const std::string_view stylesXml = segments.size() > 1 ? segments[1] : std::string_view();

  pugi::xml_document main, stylesDoc;
  try {
    ParseXmlPart(main, mainXml, "word/document.xml");
    if (!stylesXml.empty()) ParseXmlPart(stylesDoc, stylesXml, "word/styles.xml");
  } catch (const PackageError&) {
    return 0;
  }
  const pugi::xml_node rootElement = main.document_element();
  const WmlNames w(rootElement);
  pugi::xml_node root = w.Child(rootElement, "body");
  if (!root) root = rootElement;  // a notes part, a header, a bare story
  const StyleSheet styles(stylesDoc.document_element(), ThemeFonts{});

  // Reading and counting.
  Story story = ReadStory(w, root);
  for (size_t i = 0; i < story.textBoxes.size() && i < 64; ++i) ReadStory(w, story.textBoxes[i]);
  const std::u32string text = story.text;
  for (int32_t s : {wdStatisticWords, wdStatisticCharacters, wdStatisticCharactersWithSpaces,
                    wdStatisticParagraphs, wdStatisticFarEastCharacters}) {
    PLENWICK_FUZZ_CHECK(Statistic(text, s) >= 0);
  }
  for (const Atom& atom : story.atoms) {
    PLENWICK_FUZZ_CHECK(atom.start + atom.length <= text.size());
  }
  const std::vector<pugi::xml_node> runs = StoryRuns(w, root);
  const std::vector<pugi::xml_node> paragraphs = StoryParagraphs(w, root);
  for (size_t i = 0; i < runs.size() && i < 256; ++i) EffectiveFormat(w, runs[i], styles);

  // Find and Replace.
  ReplaceRequest request;
  const unsigned findChoice = config & 0x1F;
  if (findChoice < 24 || text.empty()) {
    request.findText = Pick(kFindTexts, findChoice);
  } else {
    // A piece of the story itself, so that matches across runs and marks are common.
    const size_t start = ((config >> 16) & 0xFFF) % text.size();
    const size_t length = 1 + ((config >> 28) & 0x7);
    request.findText = Utf32To8(text.substr(start, length));
  }
  request.replaceText = Pick(kReplaceTexts, (config >> 5) & 0x1F);
  if (segments.size() > 2) request.findText = segments[2];
  if (segments.size() > 3) request.replaceText = segments[3];
  request.options.matchCase = (config >> 10) & 1;
  request.options.matchWholeWord = (config >> 11) & 1;
  request.format = (config >> 12) & 1;
  if (request.format) {
    request.find = Criteria((config >> 13) & 0xFF);
    request.replacement = Criteria(config >> 21);
  }
  const StylesProvider provideStyles = [&styles]() -> const StyleSheet& { return styles; };

  const std::string before = Serialize(main);
  try {
    request.dryRun = true;
    const int counted = ReplaceAll(w, root, request, provideStyles);
    PLENWICK_FUZZ_CHECK(counted >= 0);
    PLENWICK_FUZZ_CHECK(Serialize(main) == before);  // counting changes nothing
    request.dryRun = false;
    const int replaced = ReplaceAll(w, root, request, provideStyles);
    PLENWICK_FUZZ_CHECK(replaced >= 0);
  } catch (const PatternError&) {
    PLENWICK_FUZZ_CHECK(Serialize(main) == before);  // a refused pattern changes nothing
  }
  ReadStory(w, root);

  // The font size task, then the part written back must read again.
  if ((config >> 31) & 1) {
    for (pugi::xml_node run : StoryRuns(w, root)) SetSize(w, run, 28);
    for (pugi::xml_node p : StoryParagraphs(w, root)) SetSize(w, p, 28);
  }
  const std::string written = Serialize(main);
  pugi::xml_document reread;
  try {
    ParseXmlPart(reread, written, "word/document.xml");
  } catch (const PackageError& e) {
    std::fprintf(stderr, "written part does not read back: %s\n", e.what());
    std::abort();
  }
  return 0;
}
