#pragma once
// Bytes of a Windows code page as Unicode, for the 8-bit text of RTF files. Double-byte
// code pages (932, 936, 949, 950) take a lead and a trail byte per character. A byte
// that is no character of its code page becomes U+FFFD; an unknown code page is read as
// 1252.

#include <map>
#include <string>
#include <string_view>

namespace plenwick::wordml::rtf {

class CodePageText {
 public:
  CodePageText() = default;
  ~CodePageText();
  CodePageText(const CodePageText&) = delete;
  CodePageText& operator=(const CodePageText&) = delete;

  // Appends the text of `bytes` in `codePage` to `out`.
  void Append(int codePage, std::string_view bytes, std::u32string& out);

 private:
  void* Converter(int codePage);  // an iconv descriptor, or null for the 1252 table

  std::map<int, void*> converters_;
};

// The code page of an RTF font's \fcharset; 0 for "the document's own" (\ansicpg).
int CharsetCodePage(int charset);

}  // namespace plenwick::wordml::rtf
