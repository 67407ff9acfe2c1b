#pragma once
// A document a built-in reader opened: the text of its main story and of each footnote
// and endnote, as the counting rules take it (see textstats/word_rules.h). Nothing is ever
// written back.

#include <string>
#include <vector>

namespace plenwick::wordml::reader {

enum class NoteKind { Footnote, Endnote };

class TextDocument {
 public:
  const std::string& path() const { return path_; }
  // The password the file was opened with; empty when it is not encrypted.
  const std::string& password() const { return password_; }
  const std::u32string& MainText() const { return main_; }
  // The notes in the order of their references; each one's text without its mark.
  const std::vector<std::u32string>& Notes(NoteKind kind) const {
    return kind == NoteKind::Footnote ? footnotes_ : endnotes_;
  }

  void SetPath(std::string path) { path_ = std::move(path); }
  std::u32string& main() { return main_; }
  std::vector<std::u32string>& notes(NoteKind kind) {
    return kind == NoteKind::Footnote ? footnotes_ : endnotes_;
  }

 private:
  std::string path_;
  std::string password_;
  std::u32string main_;
  std::vector<std::u32string> footnotes_, endnotes_;
};

}  // namespace plenwick::wordml::reader
