#include "wordml/rtf/rtf_text.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "wordml/reader/read_error.h"
#include "wordml/rtf/code_page_text.h"

namespace plenwick::wordml::rtf {

using reader::NoteKind;

namespace {

[[noreturn]] void Damaged(const std::string& why) { reader::ThrowDamaged("RTF", why); }

// The most fonts a font table defines that the reader keeps a code page of.
constexpr size_t kMaxFonts = 4096;

enum class Destination : uint8_t {
  Text,       // the main story, or the note being read
  Skip,       // read for its groups only
  FontTable,  // fonts' numbers and character sets
  Upr,        // \upr: an 8-bit copy, skipped, and a Unicode one (\ud), kept
};

struct Group {
  Destination destination = Destination::Text;
  Destination beforeUpr = Destination::Text;  // where \ud's text goes
  int uc = 1;         // bytes that stand in for each \uN
  int font = -1;
  bool deleted = false;
};

// Control words that start a destination of no text for the counts.
bool IsSkippedDestination(std::string_view word) {
  static const char* const kSkipped[] = {
      "annotation", "atnauthor", "atndate", "atnid", "atnparent", "atnref", "author",
      "bkmkend", "bkmkstart", "blipuid", "buptim", "category", "colortbl", "colorschememapping",
      "comment", "company", "creatim", "datafield", "datastore", "do", "doccomm", "docvar",
      "falt", "fldinst", "filetbl", "fontemb", "fontfile", "footer", "footerf", "footerl",
      "footerr", "formfield", "ftncn", "ftnsep", "ftnsepc", "aftncn", "aftnsep", "aftnsepc",
      "generator", "header", "headerf", "headerl", "headerr", "hlinkbase", "info", "keywords",
      "latentstyles", "listoverridetable", "listpicture", "listtable", "listtext", "manager",
      "mmathPr", "nonshppict", "objdata", "object", "operator", "panose", "password",
      "pgdsctbl", "pict", "pn", "pntext", "pntxta", "pntxtb", "printim", "private",
      "revtbl", "revtim", "rsidtbl", "shp", "shpinst", "shprslt", "shptxt", "sn", "sp",
      "stylesheet", "subject", "sv", "tc", "tcn", "template", "themedata", "title", "txe",
      "userprops", "wgrffmtfilter", "xe", "xmlnstbl"};
  static const std::unordered_map<std::string_view, bool> table = [] {
    std::unordered_map<std::string_view, bool> t;
    for (const char* w : kSkipped) t.emplace(w, true);
    return t;
  }();
  return table.count(word) != 0;
}

// Control words that stand for one character of the text; 0 for none.
char32_t CharacterOf(std::string_view word) {
  static const std::unordered_map<std::string_view, char32_t> table = {
      {"par", U'\r'},      {"cell", U'\r'},     {"nestcell", U'\r'}, {"row", U'\r'},
      {"nestrow", U'\r'},  {"sect", U'\f'},     {"page", U'\f'},     {"line", U'\v'},
      {"tab", U'\t'},      {"column", 0x0E},    {"emdash", 0x2014},  {"endash", 0x2013},
      {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005}, {"bullet", 0x2022},
      {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
      {"zwj", 0x200D},     {"zwnj", 0x200C}};
  const auto found = table.find(word);
  return found == table.end() ? 0 : found->second;
}

class Parser {
 public:
  Parser(std::string_view bytes, reader::TextDocument& into) : in_(bytes), doc_(into) {}

  void Run() {
    if (in_.substr(0, 5) != "{\\rtf") Damaged("it does not begin with {\\rtf");
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      // Only "{\*" marks a destination: a \* further into a group is ignored, as Word does.
      const bool atGroupStart = atGroupStart_;
      if (c != '\r' && c != '\n') atGroupStart_ = false;
      if (c == '{') {
        OpenGroup();
      } else if (c == '}') {
        CloseGroup();
        if (groups_.empty()) break;  // the end of the document; anything after is not read
      } else if (c == '\\') {
        Control(atGroupStart);
      } else if (c == '\r' || c == '\n') {
        continue;
      } else if (Skipping()) {
        continue;
      } else if (c == '\t') {
        Emit(U'\t');
      } else if (static_cast<unsigned char>(c) >= 0x20) {
        Byte(c);
      }
    }
    // A file cut short (groups left open) keeps the text read so far.
    Flush();
    while (!groups_.empty()) CloseGroup();
  }

 private:
  Group& top() { return groups_.back(); }

  void OpenGroup() {
    Flush();
    skip_ = 0;
    if (groups_.size() >= static_cast<size_t>(kMaxGroupDepth)) {
      Damaged("its groups nest deeper than " + std::to_string(kMaxGroupDepth) + " levels");
    }
    groups_.push_back(groups_.empty() ? Group{} : top());
    ignorable_ = false;
    atGroupStart_ = true;
  }

  void CloseGroup() {
    Flush();
    skip_ = 0;
    if (groups_.empty()) return;
    if (noteDepth_ == groups_.size()) {
      doc_.notes(noteKind_).push_back(std::move(note_));
      note_.clear();
      noteDepth_ = 0;
    }
    groups_.pop_back();
    ignorable_ = false;
    atGroupStart_ = false;
  }

  bool Skipping() {
    if (groups_.empty()) return true;
    if (skip_ > 0) {
      --skip_;
      return true;
    }
    return false;
  }

  bool InText() { return !groups_.empty() && top().destination == Destination::Text; }

  std::u32string& Story() { return noteDepth_ ? note_ : doc_.main(); }

  int CodePage() {
    if (!groups_.empty()) {
      const auto font = fonts_.find(top().font);
      if (font != fonts_.end() && font->second) return font->second;
    }
    return ansiCodePage_;
  }

  void Byte(char c) {
    if (!InText() || top().deleted) return;
    UnpairedSurrogate();
    const int page = CodePage();
    if (!pending_.empty() && pendingPage_ != page) Flush();
    pendingPage_ = page;
    pending_.push_back(c);
  }

  void Flush() {
    if (pending_.empty()) return;
    codePages_.Append(pendingPage_, pending_, Story());
    pending_.clear();
  }

  void Emit(char32_t c) {
    Flush();
    if (!InText() || top().deleted) return;
    UnpairedSurrogate();
    Story().push_back(c);
  }

  // A high surrogate that no low one followed stands for nothing: U+FFFD.
  void UnpairedSurrogate() {
    if (!highSurrogate_) return;
    highSurrogate_ = 0;
    Emit(0xFFFD);
  }

  void Unicode(int32_t value) {
    const char32_t unit = static_cast<char32_t>(value < 0 ? value + 65536 : value) & 0xFFFF;
    skip_ = groups_.empty() ? 0 : top().uc;
    if (unit >= 0xD800 && unit < 0xDC00) {
      UnpairedSurrogate();
      highSurrogate_ = unit;
      return;
    }
    if (unit >= 0xDC00 && unit < 0xE000) {
      if (highSurrogate_) {
        const char32_t high = highSurrogate_;
        highSurrogate_ = 0;
        Emit(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
      } else {
        Emit(0xFFFD);
      }
      return;
    }
    Emit(unit);
  }

  static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  void Control(bool atGroupStart) {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      if (c == '*') {
        ignorable_ = atGroupStart;
        return;
      }
      Symbol(c);
      return;
    }
    const size_t start = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
    // Longer names than any the format has are read in full and match nothing.
    const std::string_view word = in_.substr(start, std::min<size_t>(pos_ - start, 32));
    bool hasValue = false;
    bool negative = false;
    int64_t value = 0;
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    while (pos_ < in_.size() && IsDigit(in_[pos_])) {
      hasValue = true;
      if (value < 0x80000000LL) value = value * 10 + (in_[pos_] - '0');
      ++pos_;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL;
    const auto number = static_cast<int32_t>(negative ? -value : value);

    if (word == "bin") {
      // Binary data: skipped whole, and it counts as one character after \uN.
      if (hasValue && number > 0) {
        if (static_cast<uint64_t>(number) > in_.size() - pos_) Damaged("a \\bin block runs past the end of the file");
        pos_ += static_cast<size_t>(number);
      }
      if (skip_ > 0) --skip_;
      return;
    }
    if (Skipping()) return;
    Word(word, hasValue, hasValue ? number : 1);
  }

  void Symbol(char c) {
    if (c == '\'') {
      // A byte in hex: one character after \uN, and text in the current code page.
      const int high = pos_ < in_.size() ? HexValue(in_[pos_]) : -1;
      const int low = pos_ + 1 < in_.size() ? HexValue(in_[pos_ + 1]) : -1;
      if (high >= 0 && low >= 0) pos_ += 2;
      if (Skipping() || high < 0 || low < 0) return;
      if (!groups_.empty() && top().destination == Destination::FontTable) return;
      Byte(static_cast<char>(high * 16 + low));
      return;
    }
    if (Skipping()) return;
    switch (c) {
      case '\\':
      case '{':
      case '}': Byte(c); break;
      case '~': Emit(0x00A0); break;
      case '-': Emit(0x1F); break;
      case '_': Emit(0x1E); break;
      case '\r':
      case '\n': Emit(U'\r'); break;
      case '\t': Emit(U'\t'); break;
      default: break;  // \: (index subentry), \| (formula) and unknown symbols
    }
  }

  void Word(std::string_view word, bool hasValue, int32_t value) {
    if (groups_.empty()) return;
    Group& g = top();
    const bool ignorable = ignorable_;
    ignorable_ = false;
    if (word == "u") {
      if (hasValue) Unicode(value);
      return;
    }
    if (word == "uc") {
      g.uc = value < 0 ? 0 : (value > 16 ? 16 : value);
      return;
    }
    if (word == "ud") {
      if (g.destination == Destination::Upr) g.destination = g.beforeUpr;
      return;
    }
    if (g.destination == Destination::Skip || g.destination == Destination::Upr) return;
    if (g.destination == Destination::FontTable) {
      if (word == "f") {
        // Fonts past the bound keep the document's code page.
        if (fonts_.size() < kMaxFonts) fonts_.emplace(value, 0);
        fontBeingDefined_ = value;
      } else if (word == "fcharset" && fonts_.count(fontBeingDefined_)) {
        if (const int page = CharsetCodePage(value)) fonts_[fontBeingDefined_] = page;
      } else if (word == "cpg" && fonts_.count(fontBeingDefined_) && value > 0) {
        fonts_[fontBeingDefined_] = value;
      } else if (ignorable || IsSkippedDestination(word)) {
        g.destination = Destination::Skip;
      }
      return;
    }
    Flush();
    if (ignorable) {
      // A destination this reader does not follow holds nothing Word would count.
      g.destination = Destination::Skip;
      return;
    }
    if (word == "fonttbl") {
      g.destination = Destination::FontTable;
    } else if (word == "upr") {
      g.beforeUpr = g.destination;
      g.destination = Destination::Upr;
    } else if (word == "footnote") {
      if (noteDepth_) {
        g.destination = Destination::Skip;  // notes do not nest
      } else {
        noteDepth_ = groups_.size();
        noteKind_ = NoteKind::Footnote;
        g.deleted = false;
      }
    } else if (word == "ftnalt") {
      if (noteDepth_) noteKind_ = NoteKind::Endnote;
    } else if (IsSkippedDestination(word)) {
      g.destination = Destination::Skip;
    } else if (word == "f") {
      g.font = value;
    } else if (word == "plain") {
      g.font = defaultFont_;
      g.deleted = false;
    } else if (word == "deleted") {
      g.deleted = value != 0;
    } else if (word == "deff") {
      defaultFont_ = value;
    } else if (word == "ansicpg") {
      if (value > 0) ansiCodePage_ = value;
    } else if (word == "mac") {
      ansiCodePage_ = 10000;
    } else if (word == "pc") {
      ansiCodePage_ = 437;
    } else if (word == "pca") {
      ansiCodePage_ = 850;
    } else if (const char32_t ch = CharacterOf(word)) {
      Emit(ch);
    }
  }

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  std::string_view in_;
  reader::TextDocument& doc_;
  size_t pos_ = 0;
  std::vector<Group> groups_;
  bool ignorable_ = false;     // "{\*" came just before
  bool atGroupStart_ = false;  // nothing read yet in the group just opened
  int skip_ = 0;            // characters still to pass over after \uN
  char32_t highSurrogate_ = 0;

  int ansiCodePage_ = 1252;
  int defaultFont_ = -1;
  int fontBeingDefined_ = -1;
  std::map<int, int> fonts_;  // font number -> code page (0: the document's)
  CodePageText codePages_;
  std::string pending_;  // 8-bit text not yet decoded, all in pendingPage_
  int pendingPage_ = 1252;

  size_t noteDepth_ = 0;  // the group depth of the open note; 0 when none
  NoteKind noteKind_ = NoteKind::Footnote;
  std::u32string note_;
};

}  // namespace

void ReadRtfText(std::string_view bytes, reader::TextDocument& into) {
  Parser(bytes, into).Run();
}

}  // namespace plenwick::wordml::rtf
