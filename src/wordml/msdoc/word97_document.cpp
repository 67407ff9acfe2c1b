#include "wordml/msdoc/word97_document.h"

#include <fstream>
#include <iterator>

#include "wordml/crypto/compound_file.h"
#include "wordml/crypto/encrypted_package.h"
#include "wordml/msdoc/deleted_text.h"
#include "wordml/msdoc/fib.h"
#include "wordml/msdoc/piece_table.h"
#include "wordml/msdoc/story_text.h"

namespace plenwick::wordml::msdoc {

using crypto::Bytes;
using crypto::ByteSpan;
using crypto::ReadLe32;

namespace {

// Files larger than this are refused before they are read (as the .docx engine does).
constexpr std::uint64_t kMaxFileSize = std::uint64_t{512} << 20;

// The CPs of a PLC in the table stream whose data elements are `dataSize` bytes each.
std::vector<std::uint32_t> PlcCps(ByteSpan table, FcLcb at, std::size_t dataSize) {
  std::vector<std::uint32_t> cps;
  if (at.lcb == 0) return cps;
  if (at.fc > table.size || at.lcb > table.size - at.fc || at.lcb < 4 ||
      (at.lcb - 4) % (4 + dataSize) != 0) {
    ThrowDamaged("its note tables lie outside the table stream");
  }
  const std::size_t count = (at.lcb - 4) / (4 + dataSize) + 1;
  cps.reserve(count);
  for (std::size_t i = 0; i < count; ++i) cps.push_back(ReadLe32(table.data + at.fc + 4 * i));
  return cps;
}

// The notes of one kind: the text of each, in the order of the references.
std::vector<std::u32string> ReadNotes(const PieceTable& pieces, ByteSpan table, const Fib& fib,
                                      FcLcb refs, FcLcb texts, std::uint64_t storyStart,
                                      std::int32_t storyLength, const DeletedText& deleted) {
  std::vector<std::u32string> notes;
  const std::vector<std::uint32_t> refCps = PlcCps(table, refs, 2);
  if (refCps.size() < 2 || storyLength == 0) return notes;
  const std::size_t count = refCps.size() - 1;
  // Each note's text runs to the start of the next; one more CP ends the last.
  const std::vector<std::uint32_t> textCps = PlcCps(table, texts, 0);
  if (textCps.size() < count + 1) ThrowDamaged("its note table lists fewer texts than references");
  (void)fib;
  notes.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t from = textCps[i], to = textCps[i + 1];
    if (from > to || to > static_cast<std::uint32_t>(storyLength)) {
      ThrowDamaged("a note's text lies outside its story");
    }
    if (storyStart + to > pieces.CharacterCount()) ThrowDamaged("a note's text lies outside the text");
    notes.push_back(StoryText(pieces.Text(static_cast<std::uint32_t>(storyStart + from),
                                          static_cast<std::uint32_t>(storyStart + to), deleted)));
  }
  return notes;
}

}  // namespace

std::unique_ptr<Word97Document> Word97Document::Open(const std::string& path, const std::string& password) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("The file cannot be read: " + path);
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileSize) {
    throw std::runtime_error("The file is too large to be a document: " + path);
  }
  in.seekg(0);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), size)) throw std::runtime_error("The file cannot be read: " + path);
  auto doc = FromBytes(bytes, password);
  doc->path_ = path;
  return doc;
}

std::unique_ptr<Word97Document> Word97Document::FromBytes(std::string_view bytes, const std::string& password) {
  std::unique_ptr<Word97Document> doc(new Word97Document());
  doc->Read(bytes, password);
  return doc;
}

void Word97Document::Read(std::string_view bytes, const std::string& password) {
  Bytes wordDocument, table;
  bool table1 = false;
  try {
    const crypto::CompoundFileReader file(bytes);
    std::optional<Bytes> main = file.ReadStream("WordDocument", bytes.size());
    if (!main) ThrowDamaged("it has no WordDocument stream");
    wordDocument = std::move(*main);
    table1 = ParseFibBase(wordDocument).table1;
    std::optional<Bytes> tableStream = file.ReadStream(table1 ? "1Table" : "0Table", bytes.size());
    if (!tableStream) ThrowDamaged(std::string("it has no ") + (table1 ? "1Table" : "0Table") + " stream");
    table = std::move(*tableStream);
  } catch (const crypto::EncryptionError&) {
    ThrowDamaged("its compound file structure is broken");
  }

  const FibBase base = ParseFibBase(wordDocument);
  if (base.encrypted) {
    const Bytes clearStart(wordDocument.begin(), wordDocument.begin() + std::min(wordDocument.size(), kClearFibBytes));
    // XOR obfuscation (Word 95's scheme, still written on request by Word 97-2003) is
    // left to LibreOffice: no sample of it was at hand to check a reading against.
    if (base.obfuscated) ThrowUnsupported("A document protected with XOR obfuscation");
    {
      if (base.lKey > table.size()) ThrowDamaged("its encryption header is cut short");
      const Rc4Decryptor rc4(ByteSpan(table.data(), base.lKey), password);
      rc4.Decrypt(wordDocument.data(), wordDocument.size());
      rc4.Decrypt(table.data(), table.size());
      encryption_ = rc4.kind();
    }
    std::copy(clearStart.begin(), clearStart.end(), wordDocument.begin());
    password_ = password;
  }

  const Fib fib = ParseFib(wordDocument);
  const PieceTable pieces(table, fib.At(kClx), wordDocument);
  if (static_cast<std::uint32_t>(fib.ccpText) > pieces.CharacterCount()) {
    ThrowDamaged("its main text is longer than its piece table");
  }
  const DeletedText deleted(table, fib.At(kPlcfBteChpx), wordDocument);
  main_ = StoryText(pieces.Text(0, static_cast<std::uint32_t>(fib.ccpText), deleted));
  const std::uint64_t footnoteStart = static_cast<std::uint64_t>(fib.ccpText);
  footnotes_ = ReadNotes(pieces, table, fib, fib.At(kPlcffndRef), fib.At(kPlcffndTxt), footnoteStart, fib.ccpFtn, deleted);
  const std::uint64_t endnoteStart = footnoteStart + static_cast<std::uint64_t>(fib.ccpFtn) +
                                     static_cast<std::uint64_t>(fib.ccpHdd) +
                                     static_cast<std::uint64_t>(fib.ccpMcr) +
                                     static_cast<std::uint64_t>(fib.ccpAtn);
  endnotes_ = ReadNotes(pieces, table, fib, fib.At(kPlcfendRef), fib.At(kPlcfendTxt), endnoteStart, fib.ccpEdn, deleted);
}

}  // namespace plenwick::wordml::msdoc
