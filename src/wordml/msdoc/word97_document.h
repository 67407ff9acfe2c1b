#pragma once
// A Word 97-2003 document opened for reading: the text of its main story and of each
// footnote and endnote, and how the file was encrypted. Nothing is ever written.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "wordml/msdoc/rc4_decryptor.h"
#include "wordml/msdoc/word97_error.h"

namespace plenwick::wordml::msdoc {

enum class Word97NoteKind { Footnote, Endnote };

class Word97Document {
 public:
  // Reads the file. `password` is used only when the file is encrypted. Raises
  // Word97Error, or std::runtime_error when the file cannot be read.
  static std::unique_ptr<Word97Document> Open(const std::string& path, const std::string& password);
  // The same from the file's bytes.
  static std::unique_ptr<Word97Document> FromBytes(std::string_view bytes, const std::string& password);

  const std::string& path() const { return path_; }
  EncryptionKind encryption() const { return encryption_; }
  // The password the file was opened with; empty when it is not encrypted.
  const std::string& password() const { return password_; }

  const std::u32string& MainText() const { return main_; }
  // The notes in the order of their references; each one's text without its mark.
  const std::vector<std::u32string>& Notes(Word97NoteKind kind) const {
    return kind == Word97NoteKind::Footnote ? footnotes_ : endnotes_;
  }

 private:
  Word97Document() = default;
  void Read(std::string_view bytes, const std::string& password);

  std::string path_;
  EncryptionKind encryption_ = EncryptionKind::None;
  std::string password_;
  std::u32string main_;
  std::vector<std::u32string> footnotes_, endnotes_;
};

}  // namespace plenwick::wordml::msdoc
