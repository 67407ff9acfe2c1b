#include "wordml/document/word_document.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "util/file_paths.h"
#include "wordml/crypto/encrypted_package.h"
#include "wordml/model/tree_walk.h"
#include "wordml/package/file_bytes.h"
#include "wordml/package/file_format.h"
#include "wordml/xml/xml_part.h"

namespace plenwick::wordml {

namespace {

constexpr const char* kNeedsOffice = ", which is not installed";

[[noreturn]] void RefuseFormat(const std::string& path, const FileFormat& format) {
  switch (format.kind) {
    case FileKind::LegacyWord:
      throw DocumentError(std::string("Word 97-2003 documents need LibreOffice") + kNeedsOffice);
    case FileKind::Rtf:
      throw DocumentError(std::string("Rich Text Format documents need LibreOffice") + kNeedsOffice);
    case FileKind::Odf:
      throw DocumentError(std::string("OpenDocument files need LibreOffice") + kNeedsOffice);
    default:
      // A compound file the classifier could not name may still be a Word document.
      if (format.description.rfind("a compound", 0) == 0) {
        throw DocumentError("\"" + util::FileNameOf(path) + "\" cannot be opened: it is " +
                            format.description +
                            " (Word 97-2003 documents and password-protected documents are such files)");
      }
      throw DocumentError("\"" + util::FileNameOf(path) + "\" is not a Word document: it is " +
                          format.description);
  }
}

std::string WhatTheOfficePartIs(std::string_view target) {
  if (target.find("workbook") != std::string_view::npos) return "an Excel workbook";
  if (target.find("presentation") != std::string_view::npos) return "a PowerPoint presentation";
  return "an Office package that is not a word-processing document";
}

}  // namespace

std::unique_ptr<WordDocument> WordDocument::Open(const std::string& path,
                                                 const std::string& password) {
  std::unique_ptr<WordDocument> doc(new WordDocument());
  doc->path_ = path;
  const std::optional<util::FileStamp> before = util::StampOf(path);
  doc->original_ = ReadFileBytes(path);
  const std::optional<util::FileStamp> after = util::StampOf(path);
  if (!before || !after || *before != *after) {
    throw DocumentError("\"" + util::FileNameOf(path) +
                        "\" changed while it was read: another program is writing it");
  }
  doc->stamp_ = *after;
  const FileFormat format = DetectFormat(doc->original_);
  if (format.kind == FileKind::EncryptedPackage) {
    // Raises the encryption layer's own errors (wrong password, unreadable encryption).
    doc->wasEncrypted_ = true;
    doc->openPassword_ = password;
    doc->Load(crypto::DecryptPackage(doc->original_, password));
    doc->original_.clear();
    return doc;
  }
  if (format.kind != FileKind::OoxmlPackage) RefuseFormat(path, format);
  doc->Load(doc->original_);
  return doc;
}

void WordDocument::Load(std::string packageBytes) {
  package_ = std::make_unique<ZipPackage>(std::move(packageBytes));
  const auto packageRels = ReadRelationships(*package_, "");
  const Relationship* office = FindByType(packageRels, "officeDocument");
  if (!office) {
    throw DocumentError("\"" + util::FileNameOf(path_) +
                        "\" is not a Word document: it is a zip archive without an Office document");
  }
  mainPart_ = office->target;
  if (!package_->Has(mainPart_)) {
    throw DocumentError("The document is damaged: its main part " + mainPart_ + " is missing");
  }
  ParseXmlPart(main_, package_->Read(mainPart_), mainPart_);
  const pugi::xml_node root = main_.document_element();
  if (LocalName(root) != "document") {
    throw DocumentError("\"" + util::FileNameOf(path_) + "\" is not a Word document: it is " +
                        WhatTheOfficePartIs(mainPart_));
  }
  names_ = WmlNames(root);
  body_ = names_.Child(root, "body");
  if (!body_) throw DocumentError("The document is damaged: it has no body");
  mainRels_ = ReadRelationships(*package_, mainPart_);
}

const StyleSheet& WordDocument::Styles() {
  if (styles_) return *styles_;
  ThemeFonts theme;
  pugi::xml_document themeDoc, stylesDoc;
  if (const Relationship* r = FindByType(mainRels_, "theme"); r && package_->Has(r->target)) {
    ParseXmlPart(themeDoc, package_->Read(r->target), r->target);
    theme = ThemeFonts::Read(themeDoc.document_element());
  }
  if (const Relationship* r = FindByType(mainRels_, "styles"); r && package_->Has(r->target)) {
    ParseXmlPart(stylesDoc, package_->Read(r->target), r->target);
  }
  // The style sheet keeps nodes of the styles part: the part stays loaded with it.
  stylesPart_ = std::move(stylesDoc);
  styles_.emplace(stylesPart_.document_element(), std::move(theme));
  return *styles_;
}

WordDocument::NotesPart& WordDocument::Notes(NoteKind kind) {
  NotesPart& part = kind == NoteKind::Footnote ? footnotes_ : endnotes_;
  if (part.loaded) return part;
  part.loaded = true;
  const char* type = kind == NoteKind::Footnote ? "footnotes" : "endnotes";
  if (const Relationship* r = FindByType(mainRels_, type); r && package_->Has(r->target)) {
    part.name = r->target;
    ParseXmlPart(part.doc, package_->Read(r->target), r->target);
    part.names = WmlNames(part.doc.document_element());
    const char* local = kind == NoteKind::Footnote ? "footnote" : "endnote";
    for (pugi::xml_node n : part.doc.document_element().children()) {
      if (!part.names.Is(n, local)) continue;
      const std::string_view type = part.names.Attr(n, "type").as_string("normal");
      if (type == "normal") part.byId.emplace(part.names.Attr(n, "id").as_string(), n);
    }
  }
  return part;
}

const WmlNames& WordDocument::NoteNames(NoteKind kind) { return Notes(kind).names; }

const std::vector<pugi::xml_node>& WordDocument::ReferencedNotes(NoteKind kind) {
  NotesPart& part = Notes(kind);
  if (part.referenced) return *part.referenced;
  const char* local = kind == NoteKind::Footnote ? "footnoteReference" : "endnoteReference";
  std::vector<pugi::xml_node> notes;
  WalkTree(
      body_,
      [&](const pugi::xml_node& n) {
        if (n.type() != pugi::node_element) return false;
        if (names_.Is(n, local)) {
          const auto it = part.byId.find(names_.Attr(n, "id").as_string());
          if (it != part.byId.end()) notes.push_back(it->second);
          return false;
        }
        const std::string_view name = LocalName(n);
        return !(name == "Fallback" || name == "txbxContent" || name == "del" ||
                 name == "moveFrom" || name == "rPr" || name == "pPr" || name == "t");
      },
      [](const pugi::xml_node&) {});
  part.referenced = std::move(notes);
  return *part.referenced;
}

namespace {

bool SamePath(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  const auto pa = std::filesystem::absolute(util::PathFromUtf8(a), ec).lexically_normal();
  const auto pb = std::filesystem::absolute(util::PathFromUtf8(b), ec).lexically_normal();
  return !ec && pa == pb;
}

}  // namespace

StoryPart* WordDocument::RelatedPart(const std::string& relationshipId) {
  for (const Relationship& r : mainRels_) {
    if (r.id != relationshipId || r.target.empty()) continue;
    if (auto it = storyParts_.find(r.target); it != storyParts_.end()) return it->second.get();
    if (!package_->Has(r.target)) return nullptr;
    auto part = std::make_unique<StoryPart>();
    part->name = r.target;
    ParseXmlPart(part->doc, package_->Read(r.target), r.target);
    part->names = WmlNames(part->doc.document_element());
    return storyParts_.emplace(r.target, std::move(part)).first->second.get();
  }
  return nullptr;
}

StoryPart* WordDocument::PartOfType(std::string_view typeSuffix) {
  const Relationship* r = FindByType(mainRels_, typeSuffix);
  return r ? RelatedPart(r->id) : nullptr;
}

void WordDocument::MarkChangedAt(const pugi::xml_node& node) {
  const pugi::xml_node root = node.root();
  if (root == main_.root()) {
    MarkChanged();
    return;
  }
  for (NotesPart* notes : {&footnotes_, &endnotes_}) {
    if (notes->loaded && root == notes->doc.root()) {
      notes->changed = true;
      return;
    }
  }
  for (const auto& [name, part] : storyParts_) {
    if (root == part->doc.root()) {
      if (std::find(changedParts_.begin(), changedParts_.end(), name) == changedParts_.end()) {
        changedParts_.push_back(name);
      }
      return;
    }
  }
}

void WordDocument::SaveAs(const std::string& path, const std::string& password) {
  const bool ownFile = SamePath(path, path_);
  // An encrypted document stays as it is when saved with the password it was opened with;
  // a clear one when saved without a password.
  const bool protectionKept = wasEncrypted_ ? password == openPassword_ : password.empty();
  const bool notesChanged = footnotes_.changed || endnotes_.changed;
  const bool anyChanged = mainChanged_ || notesChanged || !changedParts_.empty();
  if (ownFile && !anyChanged && protectionKept) return;
  if (ownFile) {
    const std::string changed = util::ChangedSince(path_, stamp_);
    if (!changed.empty()) {
      throw std::runtime_error("Cannot save \"" + path + "\": " + changed +
                               "; it was left as it is");
    }
  }
  std::string bytes;
  if (!anyChanged && !wasEncrypted_) {
    bytes = original_;
  } else {
    if (mainChanged_) package_->Replace(mainPart_, WriteXmlPart(main_));
    for (NotesPart* notes : {&footnotes_, &endnotes_}) {
      if (notes->changed) package_->Replace(notes->name, WriteXmlPart(notes->doc));
    }
    for (const std::string& name : changedParts_) {
      package_->Replace(name, WriteXmlPart(storyParts_.at(name)->doc));
    }
    bytes = package_->Save();
  }
  // Saving a document that has a password must never write it in the clear.
  if (!password.empty()) bytes = crypto::EncryptPackage(bytes, password);
  WriteFileAtomically(path, bytes);
  if (ownFile) {
    if (const auto written = util::StampOf(path_)) stamp_ = *written;
  }
}

}  // namespace plenwick::wordml
