#pragma once
// Word's named constants that callers and providers of the Word surface pass, with Word's
// own names and values. They live in an inline namespace so that a layer can take them
// all with `using namespace automation::word;` and write them as Word's documentation does.

#include <cstdint>

namespace plenwick::automation {
inline namespace word {

// WdSaveOptions
constexpr int32_t wdDoNotSaveChanges = 0;
constexpr int32_t wdSaveChanges = -1;

// WdStatistic
constexpr int32_t wdStatisticWords = 0;
constexpr int32_t wdStatisticLines = 1;
constexpr int32_t wdStatisticPages = 2;
constexpr int32_t wdStatisticCharacters = 3;
constexpr int32_t wdStatisticParagraphs = 4;
constexpr int32_t wdStatisticCharactersWithSpaces = 5;
constexpr int32_t wdStatisticFarEastCharacters = 6;

// WdFindWrap
constexpr int32_t wdFindStop = 0;
constexpr int32_t wdFindContinue = 1;

// WdReplace
constexpr int32_t wdReplaceNone = 0;
constexpr int32_t wdReplaceOne = 1;
constexpr int32_t wdReplaceAll = 2;

// WdUnderline
constexpr int32_t wdUnderlineNone = 0;
constexpr int32_t wdUnderlineSingle = 1;

// WdConstants: a property that differs across its range, and a put that flips one.
constexpr int32_t wdUndefined = 9999999;
constexpr int32_t wdToggle = 9999998;

// WdAlertLevel: no alert or message box is shown; Word takes each one's default answer.
constexpr int32_t wdAlertsNone = 0;

// MsoAutomationSecurity: macros in every file opened are disabled, without any alert.
constexpr int32_t msoAutomationSecurityForceDisable = 3;

// WdSaveFormat
constexpr int32_t wdFormatDocument = 0;  // Word 97-2003
constexpr int32_t wdFormatRTF = 6;
constexpr int32_t wdFormatXMLDocument = 12;
constexpr int32_t wdFormatXMLDocumentMacroEnabled = 13;
constexpr int32_t wdFormatXMLTemplate = 14;
constexpr int32_t wdFormatXMLTemplateMacroEnabled = 15;
constexpr int32_t wdFormatDocumentDefault = 16;
constexpr int32_t wdFormatOpenDocumentText = 23;

// WdStoryType
enum WdStoryType : int {
  wdMainTextStory = 1,
  wdFootnotesStory = 2,
  wdEndnotesStory = 3,
  wdCommentsStory = 4,
  wdTextFrameStory = 5,
  wdEvenPagesHeaderStory = 6,
  wdPrimaryHeaderStory = 7,
  wdEvenPagesFooterStory = 8,
  wdPrimaryFooterStory = 9,
  wdFirstPageHeaderStory = 10,
  wdFirstPageFooterStory = 11,
};

}  // namespace word
}  // namespace plenwick::automation
