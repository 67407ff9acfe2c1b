#include "doc_builder.h"

#include "wordml/crypto/compound_file.h"

namespace plenwick::testing {

void PutLe16(std::string& s, std::size_t at, std::uint16_t v) {
  if (s.size() < at + 2) s.resize(at + 2, '\0');
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}

void PutLe32(std::string& s, std::size_t at, std::uint32_t v) {
  PutLe16(s, at, static_cast<std::uint16_t>(v & 0xFFFF));
  PutLe16(s, at + 2, static_cast<std::uint16_t>(v >> 16));
}

namespace {

void AppendLe32(std::string& s, std::uint32_t v) { PutLe32(s, s.size(), v); }
void AppendLe16(std::string& s, std::uint16_t v) { PutLe16(s, s.size(), v); }

// A note story: the notes one after the other, and the one mark more that ends it.
std::u16string NoteStory(const std::vector<std::u16string>& notes, std::vector<std::uint32_t>& starts) {
  std::u16string story;
  for (const auto& n : notes) {
    starts.push_back(static_cast<std::uint32_t>(story.size()));
    story += n;
  }
  if (!notes.empty()) {
    starts.push_back(static_cast<std::uint32_t>(story.size()));
    story += u'\r';
    starts.push_back(static_cast<std::uint32_t>(story.size()));
  }
  return story;
}

// The reference and text tables of one kind of note, appended to the table stream.
void AppendNoteTables(std::string& table, std::string& wordDocument, std::size_t refIndex,
                      std::size_t txtIndex, std::size_t count, std::uint32_t ccpText,
                      const std::vector<std::uint32_t>& starts) {
  if (count == 0) return;
  const std::size_t refAt = table.size();
  for (std::size_t i = 0; i < count; ++i) AppendLe32(table, static_cast<std::uint32_t>(i));
  AppendLe32(table, ccpText);
  for (std::size_t i = 0; i < count; ++i) AppendLe16(table, 1);
  PutLe32(wordDocument, kFibRgFcLcbOffset + 8 * refIndex, static_cast<std::uint32_t>(refAt));
  PutLe32(wordDocument, kFibRgFcLcbOffset + 8 * refIndex + 4, static_cast<std::uint32_t>(table.size() - refAt));
  const std::size_t txtAt = table.size();
  for (std::uint32_t cp : starts) AppendLe32(table, cp);
  PutLe32(wordDocument, kFibRgFcLcbOffset + 8 * txtIndex, static_cast<std::uint32_t>(txtAt));
  PutLe32(wordDocument, kFibRgFcLcbOffset + 8 * txtIndex + 4, static_cast<std::uint32_t>(table.size() - txtAt));
}

}  // namespace

std::string BuildDoc(const DocContent& content) {
  std::vector<std::uint32_t> footStarts, endStarts;
  const std::u16string foot = NoteStory(content.footnotes, footStarts);
  const std::u16string end = NoteStory(content.endnotes, endStarts);
  const std::u16string all = content.main + foot + end;

  std::string wd(kTextOffset, '\0');
  PutLe16(wd, 0, 0xA5EC);
  PutLe16(wd, 2, 0x00C1);
  PutLe16(wd, kFibFlagsOffset, 0x0200);  // tables in 1Table
  PutLe16(wd, 32, 14);                   // csw
  PutLe16(wd, 62, 22);                   // cslw
  PutLe32(wd, kFibRgLwOffset + 0x0C, static_cast<std::uint32_t>(content.main.size()));
  PutLe32(wd, kFibRgLwOffset + 0x10, static_cast<std::uint32_t>(foot.size()));
  PutLe32(wd, kFibRgLwOffset + 0x20, static_cast<std::uint32_t>(end.size()));
  PutLe16(wd, 152, 93);  // cbRgFcLcb
  // The text: UTF-16 up to splitAt, 8-bit after it.
  const std::size_t split = content.splitAt ? content.splitAt : all.size();
  for (std::size_t i = 0; i < split; ++i) AppendLe16(wd, all[i]);
  const std::size_t eightBitAt = wd.size();
  for (std::size_t i = split; i < all.size(); ++i) wd.push_back(static_cast<char>(all[i] & 0xFF));
  if (wd.size() < content.wordDocumentMinSize) wd.resize(content.wordDocumentMinSize, '\0');

  std::string table;
  table.push_back('\x02');
  const bool two = split < all.size();
  AppendLe32(table, two ? 28 : 16);
  AppendLe32(table, 0);
  if (two) AppendLe32(table, static_cast<std::uint32_t>(split));
  AppendLe32(table, static_cast<std::uint32_t>(all.size()));
  AppendLe16(table, 0);
  AppendLe32(table, kTextOffset);
  AppendLe16(table, 0);
  if (two) {
    AppendLe16(table, 0);
    AppendLe32(table, static_cast<std::uint32_t>(eightBitAt * 2) | 0x40000000u);
    AppendLe16(table, 0);
  }
  PutLe32(wd, kFibRgFcLcbOffset + 8 * 33, 0);
  PutLe32(wd, kFibRgFcLcbOffset + 8 * 33 + 4, static_cast<std::uint32_t>(table.size()));
  const auto ccpText = static_cast<std::uint32_t>(content.main.size());
  AppendNoteTables(table, wd, 2, 3, content.footnotes.size(), ccpText, footStarts);
  AppendNoteTables(table, wd, 46, 47, content.endnotes.size(), ccpText, endStarts);

  if (content.damage) content.damage(wd, table);
  auto bytes = [](const std::string& s) { return wordml::crypto::Bytes(s.begin(), s.end()); };
  return wordml::crypto::WriteCompoundFile({{"WordDocument", bytes(wd)}, {"1Table", bytes(table)}});
}

}  // namespace plenwick::testing
