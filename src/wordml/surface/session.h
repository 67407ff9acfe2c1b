#pragma once
// The state one application object holds: its open documents and its Find settings,
// which last from one Execute to the next as they do in Word.

#include <memory>
#include <string>
#include <vector>

#include "wordml/document/word_document.h"
#include "wordml/model/font_criteria.h"

namespace plenwick::wordml {

struct OpenDocument {
  std::unique_ptr<WordDocument> doc;  // null once closed
  std::string password;               // the password the next save encrypts with
  WordDocument& Get(const std::string& member);
};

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
  int wrap = 0;  // wdFindStop
};

struct Session {
  bool visible = false;
  // Read back as put. This engine runs no macros and shows no alerts whatever they
  // hold, so they start as Word's "macros disabled" and "no alerts".
  int32_t automationSecurity = 3;  // msoAutomationSecurityForceDisable
  int32_t displayAlerts = 0;       // wdAlertsNone
  bool quit = false;
  std::vector<std::shared_ptr<OpenDocument>> documents;  // the last is the active one
  FindSettings find;

  std::shared_ptr<OpenDocument> Active(const std::string& member);
  void Forget(const std::shared_ptr<OpenDocument>& document);
};

// Word's constants the surface understands.
constexpr int32_t wdUndefined = 9999999;
constexpr int32_t wdToggle = 9999998;
constexpr int32_t wdDoNotSaveChanges = 0;
constexpr int32_t wdSaveChanges = -1;
constexpr int32_t wdReplaceNone = 0;
constexpr int32_t wdReplaceOne = 1;
constexpr int32_t wdReplaceAll = 2;

}  // namespace plenwick::wordml
