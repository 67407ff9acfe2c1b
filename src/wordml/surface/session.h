#pragma once
// The state one application object holds: its open documents and its Find settings,
// which last from one Execute to the next as they do in Word.

#include <memory>
#include <string>

#include "automation/word_constants.h"
#include "search/wildcard_finder.h"
#include "wordml/document/word_document.h"
#include "wordml/model/font_criteria.h"
#include "wordml/surface/open_documents.h"

namespace plenwick::wordml {

using namespace automation::word;

using OpenDocument = OpenDocumentOf<WordDocument>;

struct FindSettings {
  std::string text;
  FontCriteria font;
  std::string replacementText;
  FontCriteria replacementFont;
  bool forward = true;
  bool format = false;
  bool matchCase = false;
  bool matchWholeWord = false;
  bool matchWildcards = false;
  bool matchSoundsLike = false;
  bool matchAllWordForms = false;
  bool matchFuzzy = false;
  int wrap = wdFindStop;
  // The last wildcard pattern compiled, kept while the text stays the same: a task's
  // pattern is translated once for all its documents and stories.
  std::shared_ptr<const search::WildcardFinder> wildcardFinder;
  std::string wildcardFinderText;
};

struct Session {
  bool visible = false;
  // Read back as put. This engine runs no macros and shows no alerts whatever they
  // hold, so they start as Word's "macros disabled" and "no alerts".
  int32_t automationSecurity = msoAutomationSecurityForceDisable;
  int32_t displayAlerts = wdAlertsNone;
  bool quit = false;
  OpenDocuments<WordDocument> documents;
  FindSettings find;
};

}  // namespace plenwick::wordml
