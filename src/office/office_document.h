#pragma once
// One document open in the office, with the operations the Word surface maps onto it.
// Every exchange with the office runs through the session, under its watchdog.

#include <com/sun/star/lang/XComponent.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "office/content_inventory.h"
#include "office/document_kind.h"
#include "util/file_stamp.h"
#include "office/office_stories.h"
#include "textstats/word_rules.h"

namespace plenwick::office {

class OfficeSession;

// Font criteria of a find, or formatting of a replacement; unset members are ignored.
struct FontCriteria {
  std::optional<float> size;
  std::optional<std::string> name;
  std::optional<bool> bold, italic, underline;
  std::optional<bool> highlight;
  bool HasFont() const { return size || name || bold || italic || underline; }
};

struct FindRequest {
  std::string findText, replaceText;
  bool matchCase = false;
  bool matchWholeWord = false;
  bool wildcards = false;  // Word's wildcard language; matches case, no whole words
  bool format = false;  // the criteria take part
  FontCriteria find, replacement;
};

// A story of the document: the main text or one note's text.
struct StoryRef {
  enum Kind { Body, Footnote, Endnote } kind = Body;
  int index = 0;  // 0-based, for notes
};

class OfficeDocument {
 public:
  // Loads the file hidden, read-only (no lock file beside it), with its own filter.
  OfficeDocument(OfficeSession& session, const std::string& path, const std::string& password);
  ~OfficeDocument();
  OfficeDocument(const OfficeDocument&) = delete;
  OfficeDocument& operator=(const OfficeDocument&) = delete;

  const std::string& path() const { return path_; }
  DocumentKind kind() const { return kind_; }
  bool closed() const { return !component_.is(); }

  void SetPassword(const std::string& password) {
    savePassword_ = password;
    hasPassword_ = !password.empty();
  }
  // Whether opening the document needs a password: the file's own protection until a
  // password is put.
  bool hasPassword() const { return hasPassword_; }
  // Writes the document in its own format to a temporary file beside `path`, then renames
  // it over `path`: a failed save leaves the old file as it was. Saving over its own file a
  // document the office holds unmodified, with its protection as it was, writes nothing.
  // The temporary file is loaded again and its content compared with what the document
  // holds: a save that would lose content is refused and the file left unchanged.
  void SaveAs(const std::string& path);
  // Raises, writing nothing, what SaveAs raises before it writes for the file's format.
  void CheckSave() const;
  // Closes without saving. A document the office lost in a restart closes silently.
  void Close();

  int32_t NoteCount(StoryRef::Kind kind);
  textstats::Statistics Count(StoryRef story);
  // The text of a story, as the office gives it.
  std::string Text(StoryRef story);
  // Puts formatting on the whole story.
  void SetFont(StoryRef story, const FontCriteria& font);
  // Replaces every match in the main text, or in one story range (or, with `replace`
  // false, only finds them); returns the number of matches.
  int32_t ReplaceAll(const FindRequest& request, bool replace = true,
                     const StoryScope* scope = nullptr);
  // The number of ranges in the NextStoryRange chain of a story type (0: none).
  int32_t StoryRangeCount(int type);
  std::string StoryRangeText(const StoryScope& scope);

 private:
  void Check(const char* member) const;
  bool Modified();
  // Loads a file hidden and read-only; an empty reference when the office refuses it.
  css::uno::Reference<css::lang::XComponent> Load(const std::string& path,
                                                  const std::string& filter,
                                                  const std::string& password);
  // Refuses a written temporary file that lacks content the document holds.
  void CheckNothingLost(const std::string& temp);

  OfficeSession& session_;
  uint64_t generation_;
  std::string path_;
  DocumentKind kind_;
  std::string filter_;
  std::string savePassword_;
  std::string openPassword_;        // the password that opened a protected file
  util::FileStamp stamp_;           // the version of the file that was loaded (or last written)
  ContentInventory fileInventory_;  // what the loaded file's own structure holds
  bool changed_ = false;            // an operation of this class changed the document
  bool hasPassword_ = false;
  css::uno::Reference<css::lang::XComponent> component_;
};

}  // namespace plenwick::office
