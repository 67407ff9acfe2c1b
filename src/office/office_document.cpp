#include "office/office_document.h"

#include <memory>
#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontUnderline.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/PropertyVetoException.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/container/NoSuchElementException.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/text/XEndnotesSupplier.hpp>
#include <com/sun/star/text/XFootnotesSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/util/XReplaceDescriptor.hpp>
#include <com/sun/star/util/XReplaceable.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "automation/automation_error.h"
#include "office/find_translation.h"
#include "office/model_inventory.h"
#include "office/office_session.h"
#include "office/uno_strings.h"
#include "util/utf8.h"

namespace plenwick::office {

namespace uno = css::uno;
namespace text = css::text;
using automation::AutomationError;
using css::beans::PropertyValue;
using css::beans::XPropertySet;
using uno::Any;
using uno::Reference;
using uno::UNO_QUERY;
using uno::UNO_QUERY_THROW;

namespace {

PropertyValue Prop(const char* name, Any value) {
  PropertyValue p;
  p.Name = rtl::OUString::createFromAscii(name);
  p.Value = std::move(value);
  return p;
}

const char* FilterFor(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::Word97: return "MS Word 97";
    case DocumentKind::Rtf: return "Rich Text Format";
    case DocumentKind::OpenDocumentText: return "writer8";
    case DocumentKind::Other: break;
  }
  return nullptr;
}

// Half points, as the document formats store sizes.
float HalfPoints(float size) { return std::round(size * 2.0f) / 2.0f; }

// Formatting put on text: sizes, weights and postures go to every script, as Word's font
// applies to the text whatever its script. One exchange with the office per range.
void ApplyFont(const Reference<XPropertySet>& target, const FontCriteria& font) {
  std::vector<std::pair<const char*, Any>> values;
  if (font.size) {
    const Any size(HalfPoints(*font.size));
    for (const char* name : {"CharHeight", "CharHeightAsian", "CharHeightComplex"}) {
      values.emplace_back(name, size);
    }
  }
  if (font.name) values.emplace_back("CharFontName", Any(ToUno(*font.name)));
  if (font.bold) {
    const Any weight(*font.bold ? css::awt::FontWeight::BOLD : css::awt::FontWeight::NORMAL);
    for (const char* name : {"CharWeight", "CharWeightAsian", "CharWeightComplex"}) {
      values.emplace_back(name, weight);
    }
  }
  if (font.italic) {
    const Any posture(*font.italic ? css::awt::FontSlant_ITALIC : css::awt::FontSlant_NONE);
    for (const char* name : {"CharPosture", "CharPostureAsian", "CharPostureComplex"}) {
      values.emplace_back(name, posture);
    }
  }
  if (font.underline) {
    values.emplace_back("CharUnderline", Any(*font.underline ? css::awt::FontUnderline::SINGLE
                                                             : css::awt::FontUnderline::NONE));
  }
  if (values.empty()) return;
  std::sort(values.begin(), values.end(),
            [](const auto& a, const auto& b) { return std::strcmp(a.first, b.first) < 0; });
  uno::Sequence<rtl::OUString> names(static_cast<sal_Int32>(values.size()));
  uno::Sequence<Any> anys(static_cast<sal_Int32>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) {
    names.getArray()[i] = rtl::OUString::createFromAscii(values[i].first);
    anys.getArray()[i] = values[i].second;
  }
  Reference<css::beans::XMultiPropertySet> multi(target, UNO_QUERY);
  if (multi.is()) {
    multi->setPropertyValues(names, anys);
  } else {
    for (size_t i = 0; i < values.size(); ++i) target->setPropertyValue(names[i], anys[i]);
  }
}

// The character properties a find compares, in the (sorted) order they are read; a text
// portion's type comes with them in the same exchange.
const char* const kCriteriaNames[] = {"CharFontName", "CharHeight", "CharPosture",
                                      "CharUnderline", "CharWeight", "TextPortionType"};

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Whether text with these effective properties (in kCriteriaNames order) meets the
// criteria. A false flag is a criterion too: not bold, not italic, not underlined.
bool Meets(const uno::Sequence<Any>& values, const FontCriteria& font) {
  if (values.getLength() < 5) return false;
  rtl::OUString name;
  float height = 0;
  css::awt::FontSlant posture = css::awt::FontSlant_NONE;
  sal_Int16 underline = 0;
  float weight = 0;
  if (!(values[0] >>= name) || !(values[1] >>= height) || !(values[2] >>= posture) ||
      !(values[3] >>= underline) || !(values[4] >>= weight)) {
    return false;  // mixed or unknown: not a match
  }
  if (font.size && std::fabs(height - *font.size) > 0.01f) return false;
  // Word 97-2003 files name an alternative after the font ("Liberation Sans;Arial").
  if (font.name && !EqualsIgnoringCase(FromUno(name.getToken(0, ';')), *font.name)) return false;
  if (font.bold && (weight > css::awt::FontWeight::NORMAL) != *font.bold) return false;
  if (font.italic && (posture != css::awt::FontSlant_NONE) != *font.italic) return false;
  if (font.underline &&
      underline != (*font.underline ? css::awt::FontUnderline::SINGLE
                                    : css::awt::FontUnderline::NONE)) {
    return false;
  }
  return true;
}

// The criteria properties of a range (and, with `portionType`, a text portion's type).
uno::Sequence<Any> ReadCriteria(const Reference<uno::XInterface>& range, bool portionType) {
  const int count = portionType ? 6 : 5;
  uno::Sequence<rtl::OUString> names(count);
  for (int i = 0; i < count; ++i) names.getArray()[i] = rtl::OUString::createFromAscii(kCriteriaNames[i]);
  // A found range over mixed formatting reports its first character's values; it only
  // matches when every property is the same throughout. A portion is uniform already.
  if (!portionType) {
    Reference<css::beans::XPropertyState> state(range, UNO_QUERY);
    const auto states = state.is() ? state->getPropertyStates(names)
                                   : uno::Sequence<css::beans::PropertyState>();
    for (const auto& s : states) {
      if (s == css::beans::PropertyState_AMBIGUOUS_VALUE) return {};
    }
  }
  Reference<css::beans::XMultiPropertySet> multi(range, UNO_QUERY);
  if (multi.is()) return multi->getPropertyValues(names);
  Reference<XPropertySet> props(range, UNO_QUERY_THROW);
  uno::Sequence<Any> values(count);
  for (int i = 0; i < count; ++i) values.getArray()[i] = props->getPropertyValue(names[i]);
  return values;
}

// A cursor over the whole of a text.
Reference<text::XTextCursor> WholeText(const Reference<text::XText>& story) {
  Reference<text::XTextCursor> cursor = story->createTextCursor();
  cursor->gotoStart(false);
  cursor->gotoEnd(true);
  return cursor;
}

void CheckFontSize(const FontCriteria& font) {
  if (font.size && !(*font.size >= 1.0f && *font.size <= 1638.0f)) {
    throw AutomationError("Size", "The font size must be between 1 and 1638 points");
  }
}

}  // namespace

OfficeDocument::OfficeDocument(OfficeSession& session, const std::string& path,
                               const std::string& password)
    : session_(session), generation_(0), path_(path), kind_(SniffDocumentKind(path)) {
  const char* filter = FilterFor(kind_);
  if (!filter) {
    // Word documents (.docx, .docm) are the built-in engine's; LibreOffice serves only
    // the formats that engine does not write.
    throw AutomationError("Open", "LibreOffice is used only for Word 97-2003, RTF and "
                                  "OpenDocument text documents, and this file is none of them "
                                  "(the built-in engine or Word serves it): " + path);
  }
  filter_ = filter;
  const bool protectedFile = IsPasswordProtected(path, kind_);
  if (protectedFile) openPassword_ = password;
  const std::optional<util::FileStamp> before = util::StampOf(path);
  if (before) stamp_ = *before;
  fileInventory_ = FileInventory(path, kind_);
  hasPassword_ = protectedFile;
  session_.Desktop();
  generation_ = session_.generation();
  session_.BeginDocument();
  auto load = [&](const std::string& filter) { component_ = Load(path, filter, password); };
  try {
    load(filter_);
    // Word 6.0 and 95 files share the compound-file shape; the office reads them with a
    // filter of their own but cannot write them.
    if (!component_.is() && kind_ == DocumentKind::Word97 && !protectedFile) {
      load("MS WinWord 6.0");
      if (component_.is()) filter_.clear();
    }
  } catch (...) {
    session_.EndDocument();
    throw;
  }
  if (!component_.is() || !Reference<text::XTextDocument>(component_, UNO_QUERY).is()) {
    if (component_.is()) Close();
    session_.EndDocument();
    if (protectedFile) {
      throw AutomationError("Open", "The password is incorrect. The document cannot be opened.",
                            automation::kWrongPassword);
    }
    throw AutomationError("Open", "LibreOffice cannot open the document; the " +
                                      DocumentKindName(kind_) + " file may be damaged");
  }
  const std::optional<util::FileStamp> after = util::StampOf(path);
  if (!before || !after || *before != *after) {
    Close();
    throw AutomationError("Open", "The document changed while LibreOffice read it: another "
                                  "program is writing it");
  }
  // Loading may already mark a document modified (fields brought up to date, a layout
  // fixed): that is the office's doing, not a change a task asked for.
  session_.Call("Open", [&] {
    Reference<css::util::XModifiable> modifiable(component_, UNO_QUERY);
    try {
      if (modifiable.is() && modifiable->isModified()) modifiable->setModified(false);
    } catch (const css::beans::PropertyVetoException&) {
      // Left modified: the document will be written when saved, as before.
    }
  });
}

Reference<css::lang::XComponent> OfficeDocument::Load(const std::string& path,
                                                      const std::string& filter,
                                                      const std::string& password) {
  // Hidden, read-only (no lock file beside the input; storing elsewhere still works), with
  // an explicit filter (a damaged file would otherwise be opened as plain text), macros
  // off and links not updated.
  std::vector<PropertyValue> args = {
      Prop("Hidden", Any(true)),
      Prop("ReadOnly", Any(true)),
      Prop("FilterName", Any(ToUno(filter))),
      Prop("MacroExecutionMode", Any(css::document::MacroExecMode::NEVER_EXECUTE)),
      Prop("UpdateDocMode", Any(css::document::UpdateDocMode::NO_UPDATE)),
  };
  if (!password.empty()) args.push_back(Prop("Password", Any(ToUno(password))));
  const rtl::OUString url = FileUrl(path);
  Reference<css::lang::XComponent> component;
  session_.Call("Open", [&] {
    Reference<css::frame::XComponentLoader> loader(session_.Desktop(), UNO_QUERY_THROW);
    try {
      component = loader->loadComponentFromURL(
          url, "_blank", 0, uno::Sequence<PropertyValue>(args.data(), args.size()));
    } catch (const css::io::IOException&) {
      // Refused: a wrong password, or a damaged file. Told apart by the caller.
      component.clear();
    } catch (const css::lang::IllegalArgumentException&) {
      component.clear();
    }
  });
  return component;
}

bool OfficeDocument::Modified() {
  // A document loaded read-only does not record the changes made through the API: the
  // provider's own operations count, and the office's flag for anything else.
  if (changed_) return true;
  bool modified = true;
  session_.Call("SaveAs", [&] {
    Reference<css::util::XModifiable> modifiable(component_, UNO_QUERY);
    modified = !modifiable.is() || modifiable->isModified();
  });
  return modified;
}

namespace {

bool SamePath(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  const auto pa = std::filesystem::absolute(a, ec).lexically_normal();
  const auto pb = std::filesystem::absolute(b, ec).lexically_normal();
  return !ec && pa == pb;
}

}  // namespace

void OfficeDocument::CheckNothingLost(const std::string& temp) {
  ContentInventory modelBefore, modelAfter;
  session_.Call("SaveAs", [&] { modelBefore = ModelInventory(component_); });
  const std::string password = kind_ == DocumentKind::Rtf ? std::string() : savePassword_;
  const Reference<css::lang::XComponent> reloaded = Load(temp, filter_, password);
  if (!reloaded.is()) {
    throw AutomationError("SaveAs", "LibreOffice cannot read back the file it wrote; the "
                                    "document was left unchanged");
  }
  try {
    session_.Call("SaveAs", [&] { modelAfter = ModelInventory(reloaded); });
  } catch (...) {
    session_.Call("Close", [&] { Reference<css::util::XCloseable>(reloaded, UNO_QUERY_THROW)->close(true); });
    throw;
  }
  session_.Call("Close", [&] {
    Reference<css::util::XCloseable> closeable(reloaded, UNO_QUERY);
    if (closeable.is()) {
      closeable->close(true);
    } else {
      reloaded->dispose();
    }
  });
  const std::string lost = LostContent(
      {{modelBefore, modelAfter}, {fileInventory_, FileInventory(temp, kind_)}});
  if (!lost.empty()) {
    throw AutomationError("SaveAs", "LibreOffice would drop " + lost +
                                        "; the document was left unchanged");
  }
}

OfficeDocument::~OfficeDocument() = default;

void OfficeDocument::Check(const char* member) const {
  if (!component_.is()) throw AutomationError(member, "The document is closed");
  if (generation_ != session_.generation()) {
    throw AutomationError(member, "LibreOffice was restarted and no longer holds this document");
  }
}

void OfficeDocument::CheckSave() const {
  Check("SaveAs");
  if (filter_.empty()) {
    throw AutomationError("SaveAs", "LibreOffice cannot write Word 6.0/95 documents; the "
                                    "document was left unchanged");
  }
}

void OfficeDocument::SaveAs(const std::string& target) {
  Check("SaveAs");
  const bool ownFile = SamePath(target, path_);
  // RTF has no encryption: like Word, the password is dropped there.
  const std::string password = kind_ == DocumentKind::Rtf ? std::string() : savePassword_;
  if (ownFile && password == openPassword_ && !Modified()) return;
  CheckSave();
  namespace fs = std::filesystem;
  if (ownFile) {
    const std::string changed = util::ChangedSince(path_, stamp_);
    if (!changed.empty()) {
      throw AutomationError("SaveAs", "The document cannot be saved: " + changed +
                                          "; it was left as it is");
    }
  }
  const fs::path targetPath = fs::absolute(target);
  std::string temp = (targetPath.parent_path() / ("." + targetPath.filename().string() +
                                                  ".plenwick-XXXXXX")).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    throw AutomationError("SaveAs", "The document cannot be saved: the folder " +
                                        targetPath.parent_path().string() + " is not writable");
  }
  // The new file keeps the permissions of the one it replaces.
  struct stat existing;
  fchmod(fd, ::stat(targetPath.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644);
  close(fd);

  std::vector<PropertyValue> args = {Prop("FilterName", Any(ToUno(filter_))),
                                     Prop("Overwrite", Any(true))};
  if (!password.empty()) args.push_back(Prop("Password", Any(ToUno(password))));
  if (kind_ == DocumentKind::OpenDocumentText) args.push_back(Prop("NoThumbnail", Any(true)));
  const rtl::OUString url = FileUrl(temp);
  session_.BeginSave();
  try {
    session_.Call("SaveAs", [&] {
      Reference<css::frame::XStorable> storable(component_, UNO_QUERY_THROW);
      storable->storeToURL(url, uno::Sequence<PropertyValue>(args.data(), args.size()));
    });
    std::error_code ec;
    if (fs::file_size(temp, ec) == 0 || ec) {
      throw AutomationError("SaveAs", "LibreOffice wrote nothing; the document was not saved");
    }
    CheckNothingLost(temp);
    // The check took a while: the file must still be the version that was loaded.
    if (ownFile) {
      const std::string changed = util::ChangedSince(path_, stamp_);
      if (!changed.empty()) {
        throw AutomationError("SaveAs", "The document cannot be saved: " + changed +
                                            "; it was left as it is");
      }
    }
    fs::rename(temp, targetPath, ec);
    if (ec) throw AutomationError("SaveAs", "The document cannot be saved: " + ec.message());
    if (ownFile) {
      if (const auto written = util::StampOf(path_)) stamp_ = *written;
    }
  } catch (...) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw;
  }
}

void OfficeDocument::Close() {
  if (!component_.is()) return;
  Reference<css::lang::XComponent> component = component_;
  component_.clear();
  if (generation_ != session_.generation()) return;  // gone with the office it lived in
  try {
    session_.Call("Close", [&] {
      Reference<css::util::XCloseable> closeable(component, UNO_QUERY);
      if (closeable.is()) {
        closeable->close(true);
      } else {
        component->dispose();
      }
    });
  } catch (...) {
    session_.EndDocument();
    throw;
  }
  session_.EndDocument();
}

int32_t OfficeDocument::NoteCount(StoryRef::Kind kind) {
  Check(kind == StoryRef::Footnote ? "Footnotes" : "Endnotes");
  int32_t count = 0;
  session_.Call("Count", [&] {
    Reference<css::container::XIndexAccess> notes;
    if (kind == StoryRef::Footnote) {
      notes = Reference<text::XFootnotesSupplier>(component_, UNO_QUERY_THROW)->getFootnotes();
    } else {
      notes = Reference<text::XEndnotesSupplier>(component_, UNO_QUERY_THROW)->getEndnotes();
    }
    count = notes->getCount();
  });
  return count;
}

namespace {

Reference<text::XText> StoryText(const Reference<css::lang::XComponent>& component,
                                 StoryRef story) {
  if (story.kind == StoryRef::Body) {
    return Reference<text::XTextDocument>(component, UNO_QUERY_THROW)->getText();
  }
  Reference<css::container::XIndexAccess> notes;
  if (story.kind == StoryRef::Footnote) {
    notes = Reference<text::XFootnotesSupplier>(component, UNO_QUERY_THROW)->getFootnotes();
  } else {
    notes = Reference<text::XEndnotesSupplier>(component, UNO_QUERY_THROW)->getEndnotes();
  }
  if (story.index < 0 || story.index >= notes->getCount()) {
    throw AutomationError("Item", "The requested member of the collection does not exist.",
                          automation::kNoSuchMember);
  }
  return Reference<text::XText>(notes->getByIndex(story.index), UNO_QUERY_THROW);
}

// The text of the tables a body begins with, a line per cell paragraph. The office's
// text of a whole body starts after them (its body cursors never start inside a table),
// so a document that opens with a table would lose that table's words.
std::string LeadingTablesText(const Reference<text::XText>& body) {
  std::string text;
  Reference<css::container::XEnumerationAccess> access(body, UNO_QUERY);
  if (!access.is()) return text;
  Reference<css::container::XEnumeration> items = access->createEnumeration();
  while (items->hasMoreElements()) {
    Reference<text::XTextTable> table(items->nextElement(), UNO_QUERY);
    if (!table.is()) break;
    for (const auto& name : table->getCellNames()) {
      Reference<text::XText> cell(table->getCellByName(name), UNO_QUERY);
      if (cell.is()) text += FromUno(cell->getString()) + "\n";
    }
  }
  return text;
}

}  // namespace

std::string OfficeDocument::Text(StoryRef story) {
  Check("Text");
  std::string result;
  session_.Call("Text", [&] {
    const Reference<text::XText> text = StoryText(component_, story);
    if (story.kind == StoryRef::Body) result = LeadingTablesText(text);
    result += FromUno(text->getString());
  });
  return result;
}

textstats::Statistics OfficeDocument::Count(StoryRef story) {
  textstats::Statistics counts = textstats::CountStatistics(util::Utf8ToUtf32(Text(story)));
  if (story.kind != StoryRef::Body) return counts;
  // The office's text shows each note's reference mark as its number ("word1"): the mark is
  // not text of the document, so its characters are taken out again. The word it is
  // attached to stays one word.
  session_.Call("ComputeStatistics", [&] {
    for (StoryRef::Kind kind : {StoryRef::Footnote, StoryRef::Endnote}) {
      Reference<css::container::XIndexAccess> notes;
      if (kind == StoryRef::Footnote) {
        notes = Reference<text::XFootnotesSupplier>(component_, UNO_QUERY_THROW)->getFootnotes();
      } else {
        notes = Reference<text::XEndnotesSupplier>(component_, UNO_QUERY_THROW)->getEndnotes();
      }
      const sal_Int32 count = notes->getCount();
      for (sal_Int32 i = 0; i < count; ++i) {
        Reference<text::XTextContent> note(notes->getByIndex(i), UNO_QUERY);
        if (!note.is()) continue;
        const textstats::Statistics mark = textstats::CountStatistics(
            util::Utf8ToUtf32(FromUno(note->getAnchor()->getString())));
        counts.characters -= std::min(counts.characters, mark.characters);
        counts.charactersWithSpaces -= std::min(counts.charactersWithSpaces,
                                                mark.charactersWithSpaces);
      }
    }
  });
  return counts;
}

namespace {

// Whether ranges lie in the main text (the body and its tables, not headers, notes or
// frames): the body's comparison refuses ranges that are not its own.
class MainTextTest {
 public:
  explicit MainTextTest(const Reference<text::XText>& body)
      : body_(body), compare_(body, UNO_QUERY), start_(body->getStart()) {}
  bool operator()(const Reference<text::XTextRange>& range) const {
    if (!compare_.is()) return range->getText() == body_;
    try {
      compare_->compareRegionStarts(range, start_);
      return true;
    } catch (const css::lang::IllegalArgumentException&) {
      return false;
    }
  }

 private:
  Reference<text::XText> body_;
  Reference<text::XTextRangeCompare> compare_;
  Reference<text::XTextRange> start_;
};

// The texts that make up the main text: the body and every cell of its tables (a cursor
// over the body does not reach into tables).
std::vector<Reference<text::XText>> MainTextParts(const Reference<css::lang::XComponent>& component) {
  const Reference<text::XText> body =
      Reference<text::XTextDocument>(component, UNO_QUERY_THROW)->getText();
  std::vector<Reference<text::XText>> parts = {body};
  Reference<text::XTextTablesSupplier> supplier(component, UNO_QUERY);
  if (!supplier.is()) return parts;
  const MainTextTest inMainText(body);
  Reference<css::container::XIndexAccess> tables(supplier->getTextTables(), UNO_QUERY_THROW);
  for (sal_Int32 t = 0; t < tables->getCount(); ++t) {
    Reference<text::XTextTable> table(tables->getByIndex(t), UNO_QUERY);
    if (!table.is() || !inMainText(table->getAnchor())) continue;
    for (const rtl::OUString& cellName : table->getCellNames()) {
      Reference<text::XText> cell(table->getCellByName(cellName), UNO_QUERY);
      if (cell.is()) parts.push_back(cell);
    }
  }
  return parts;
}

// The next element of an enumeration, or an empty reference at its end: one exchange with
// the office instead of two (hasMoreElements, nextElement).
template <class T>
Reference<T> Next(const Reference<css::container::XEnumeration>& enumeration) {
  try {
    return Reference<T>(enumeration->nextElement(), UNO_QUERY);
  } catch (const css::container::NoSuchElementException&) {
    return {};
  }
}

// Calls `visit` with every text portion of the paragraphs of `part` (tables inside it are
// parts of their own) and the portion's criteria properties (see ReadCriteria).
template <class Visit>
void ForEachTextPortion(const Reference<text::XText>& part, Visit&& visit) {
  Reference<css::container::XEnumerationAccess> access(part, UNO_QUERY_THROW);
  Reference<css::container::XEnumeration> paragraphs = access->createEnumeration();
  for (auto paragraph = Next<css::container::XEnumerationAccess>(paragraphs); paragraph.is();
       paragraph = Next<css::container::XEnumerationAccess>(paragraphs)) {
    // A table has no portions of its own; its cells are visited as parts.
    Reference<text::XTextTable> table(paragraph, UNO_QUERY);
    if (table.is()) continue;
    Reference<css::container::XEnumeration> portions = paragraph->createEnumeration();
    for (auto portion = Next<text::XTextRange>(portions); portion.is();
         portion = Next<text::XTextRange>(portions)) {
      const uno::Sequence<Any> values = ReadCriteria(portion, true);
      rtl::OUString type;
      if (values.getLength() == 6 && (values[5] >>= type) && type == "Text") visit(portion, values);
    }
  }
}

// The replacement text for one hit: ^& becomes the hit, breaks become the characters the
// office inserts as a paragraph break ('\r') and a line break ('\n'). The case of the hit
// carries over to a replacement without ^&.
std::string ReplacementFor(const std::vector<ReplacementPiece>& pieces, const std::string& hit,
                           bool adaptCase) {
  std::string out;
  bool quotesHit = false;
  for (const auto& piece : pieces) {
    switch (piece.kind) {
      case ReplacementPiece::Text: out += piece.text; break;
      case ReplacementPiece::FoundText: out += hit; quotesHit = true; break;
      case ReplacementPiece::ParagraphBreak: out += '\r'; break;
      case ReplacementPiece::LineBreak: out += '\n'; break;
    }
  }
  return adaptCase && !quotesHit ? AdaptCase(hit, out) : out;
}

}  // namespace

void OfficeDocument::SetFont(StoryRef story, const FontCriteria& font) {
  Check("Font");
  CheckFontSize(font);
  session_.Call("Font", [&] {
    const auto parts = story.kind == StoryRef::Body
                           ? MainTextParts(component_)
                           : std::vector<Reference<text::XText>>{StoryText(component_, story)};
    changed_ = true;
    for (const auto& part : parts) {
      ApplyFont(Reference<XPropertySet>(WholeText(part), UNO_QUERY_THROW), font);
    }
  });
}

int32_t OfficeDocument::StoryRangeCount(int type) {
  Check("StoryRanges");
  int32_t count = 0;
  session_.Call("StoryRanges", [&] { count = static_cast<int32_t>(StoryChain(component_, type).size()); });
  return count;
}

std::string OfficeDocument::StoryRangeText(const StoryScope& scope) {
  Check("Text");
  std::string result;
  session_.Call("Text", [&] {
    const auto chain = StoryChain(component_, scope.type);
    if (scope.index < 0 || static_cast<size_t>(scope.index) >= chain.size()) return;
    for (const auto& t : chain[static_cast<size_t>(scope.index)]) result += FromUno(t->getString());
  });
  return result;
}

int32_t OfficeDocument::ReplaceAll(const FindRequest& request, bool replace, const StoryScope* scope) {
  Check("Execute");
  // The main text story is what the selection's find searches.
  if (scope && scope->type == 1) scope = nullptr;
  // The texts of the story range, fetched inside the exchanges below.
  auto scopeTexts = [&] {
    const auto chain = StoryChain(component_, scope->type);
    if (scope->index < 0 || static_cast<size_t>(scope->index) >= chain.size()) {
      throw AutomationError("Execute", "The story range no longer exists");
    }
    return chain[static_cast<size_t>(scope->index)];
  };
  auto searchedParts = [&] { return scope ? scopeTexts() : MainTextParts(component_); };
  const bool useFont = request.format && request.find.HasFont();
  const bool setFont = request.format && request.replacement.HasFont();
  if (request.format) CheckFontSize(request.replacement);

  // Highlighting is not searchable in the office: removing it is a reset over the main
  // text. In OpenDocument files the office's own highlighting is the character background;
  // in Word and RTF files that is shading, which highlighting leaves alone.
  if (request.format && request.find.highlight) {
    if (!replace || !(*request.find.highlight && request.replacement.highlight &&
                      !*request.replacement.highlight && request.findText.empty() &&
                      request.replaceText.empty() && !useFont)) {
      throw AutomationError("Execute", "Only the removal of all highlighting is supported for "
                                       "documents that LibreOffice edits");
    }
    changed_ = true;
    session_.Call("Execute", [&] {
      for (const auto& part : searchedParts()) {
        Reference<css::beans::XPropertyState> state(WholeText(part), UNO_QUERY_THROW);
        state->setPropertyToDefault("CharHighlight");
        if (kind_ == DocumentKind::OpenDocumentText) state->setPropertyToDefault("CharBackColor");
        if (setFont) ApplyFont(Reference<XPropertySet>(state, UNO_QUERY_THROW), request.replacement);
      }
    });
    return 0;
  }
  if (replace && request.format && request.replacement.highlight) {
    throw AutomationError("Execute", "Highlighting cannot be put by a replace in documents that "
                                     "LibreOffice edits");
  }
  // Nothing to look for: nothing is found.
  if (request.findText.empty() && !useFont) return 0;

  std::string regex;
  std::vector<ReplacementPiece> pieces;
  std::unique_ptr<search::WildcardFinder> finder;
  std::vector<search::WildcardReplacementPiece> wildPieces;
  if (request.wildcards) {
    try {
      regex = WildcardsToRegex(request.findText);
      finder = std::make_unique<search::WildcardFinder>(request.findText);
      wildPieces = search::ParseWildcardReplacement(request.replaceText, finder->groups());
    } catch (const search::WildcardError& e) {
      throw AutomationError("Execute", e.what());
    }
  } else {
    regex = request.findText.empty() ? "" : FindTextToRegex(request.findText);
    if (!regex.empty() && request.matchWholeWord) regex = WholeWordRegex(regex);
    pieces = ParseReplacementText(request.replaceText);
  }
  // Empty replacement text keeps the found text when formatting is replaced, and deletes
  // it otherwise; a format-only find keeps its text unless a replacement text is given.
  const bool changeText = request.findText.empty() ? !request.replaceText.empty()
                                                : (!request.replaceText.empty() || !setFont);
  int32_t found = 0;
  auto onHit = [&](const Reference<text::XTextRange>& hit) {
    ++found;
    if (!replace) return;
    changed_ = true;
    if (changeText) {
      const std::string text = FromUno(hit->getString());
      hit->setString(ToUno(finder ? WildcardReplacement(*finder, wildPieces, text)
                                  : ReplacementFor(pieces, text, !request.matchCase)));
    }
    if (setFont) ApplyFont(Reference<XPropertySet>(hit, UNO_QUERY_THROW), request.replacement);
  };

  session_.Call("Execute", [&] {
    if (regex.empty()) {
      // Formatting only: every run of the main text whose effective formatting (direct,
      // from styles or defaults) meets the criteria.
      for (const auto& part : searchedParts()) {
        ForEachTextPortion(part, [&](const Reference<text::XTextRange>& portion,
                                     const uno::Sequence<Any>& values) {
          if (Meets(values, request.find)) onHit(portion);
        });
      }
      return;
    }
    Reference<css::util::XReplaceable> replaceable(component_, UNO_QUERY_THROW);
    Reference<css::util::XReplaceDescriptor> descriptor = replaceable->createReplaceDescriptor();
    descriptor->setSearchString(ToUno(regex));
    Reference<XPropertySet> options(descriptor, UNO_QUERY_THROW);
    options->setPropertyValue("SearchRegularExpression", Any(true));
    options->setPropertyValue("SearchCaseSensitive", Any(request.matchCase || request.wildcards));
    options->setPropertyValue("SearchWords", Any(request.matchWholeWord && !request.wildcards));
    Reference<css::container::XIndexAccess> hits =
        replaceable->findAll(Reference<css::util::XSearchDescriptor>(descriptor.get()));
    if (!hits.is()) return;
    const MainTextTest inMainText(StoryText(component_, {StoryRef::Body, 0}));
    // The office searches every story at once; a story range keeps the hits in its texts.
    const std::vector<Reference<text::XText>> texts =
        scope ? scopeTexts() : std::vector<Reference<text::XText>>{};
    auto inScope = [&](const Reference<text::XTextRange>& hit) {
      if (!scope) return inMainText(hit);
      const Reference<text::XText> where = hit->getText();
      return std::find(texts.begin(), texts.end(), where) != texts.end();
    };
    const sal_Int32 count = hits->getCount();
    for (sal_Int32 i = 0; i < count; ++i) {
      Reference<text::XTextRange> hit(hits->getByIndex(i), UNO_QUERY);
      if (!hit.is() || !inScope(hit)) continue;
      if (useFont && !Meets(ReadCriteria(hit, false), request.find)) continue;
      onHit(hit);
    }
  });
  return found;
}

}  // namespace plenwick::office
