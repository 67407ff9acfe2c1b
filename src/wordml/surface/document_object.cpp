// The document object and what hangs from it: ranges, their font, the note collections.

#include <cmath>

#include "wordml/document/document_statistics.h"
#include "wordml/model/font_criteria.h"
#include "wordml/model/story.h"
#include "wordml/surface/surface_object.h"
#include "wordml/surface/word_objects.h"

namespace plenwick::wordml {

namespace {

constexpr const char* kSizeRange = "The number must be between 1 and 1638.";

// Word keeps sizes in half points from 1 to 1638 points; values between steps go to
// the nearest step.
int HalfPointsFor(const Variant& value, const std::string& member) {
  const double points = value.toDouble();
  if (!std::isfinite(points)) Fail(member, kSizeRange);
  const double half = std::round(points * 2.0);
  if (half < 2.0 || half > 3276.0) Fail(member, kSizeRange);
  return static_cast<int>(half);
}

class RangeFontObject : public SurfaceObject {
 public:
  explicit RangeFontObject(RangeTarget target) : target_(std::move(target)) {}

 protected:
  const char* TypeName() const override { return "Font"; }
  bool Handle(std::string_view name, CallKind kind, const MemberArgs& args,
              Variant& result) override {
    if (name != "size") return false;
    WordDocument& doc = target_.document->Get("Size");
    if (target_.isNote) Fail("Size", "Changing the font of a note is not supported by the built-in engine");
    const WmlNames& w = doc.names();
    if (kind == CallKind::Put) {
      const int half = HalfPointsFor(args.PutValue(), "Size");
      // Every character of the story, paragraph marks included. The answer (Word's put
      // answers nothing) counts the runs of text whose size this changed.
      const StyleSheet& styles = doc.Styles();
      int32_t changed = 0;
      for (pugi::xml_node run : StoryRuns(w, doc.Body())) {
        if (EffectiveFormat(w, run, styles).halfPoints != half) ++changed;
        SetSize(w, run, half);
      }
      for (pugi::xml_node p : StoryParagraphs(w, doc.Body())) SetSize(w, p, half);
      doc.MarkChanged();
      result = Variant(changed);
      return true;
    }
    const StyleSheet& styles = doc.Styles();
    int size = -1;
    StyleContexts contexts;
    auto see = [&](const pugi::xml_node& n) {
      const int s = EffectiveFormat(w, n, styles, contexts).halfPoints;
      if (size == -1) size = s;
      else if (size != s) size = -2;
    };
    for (pugi::xml_node run : StoryRuns(w, doc.Body())) see(run);
    for (pugi::xml_node p : StoryParagraphs(w, doc.Body())) see(p);
    result = size < 0 ? Variant(static_cast<float>(wdUndefined)) : Variant(size / 2.0f);
    return true;
  }

 private:
  RangeTarget target_;
};

pugi::xml_node NoteAt(WordDocument& doc, NoteKind kind, int index, const std::string& member) {
  const auto& notes = doc.ReferencedNotes(kind);
  if (index < 1 || index > static_cast<int>(notes.size())) {
    Fail(member, "The requested member of the collection does not exist");
  }
  return notes[static_cast<size_t>(index - 1)];
}

class RangeObject : public SurfaceObject {
 public:
  explicit RangeObject(RangeTarget target) : target_(std::move(target)) {}

 protected:
  const char* TypeName() const override { return "Range"; }
  bool Handle(std::string_view name, CallKind kind, const MemberArgs& args,
              Variant& result) override {
    if (kind == CallKind::Put) return false;
    if (name == "font") {
      result = Variant(std::make_shared<RangeFontObject>(target_));
    } else if (name == "computestatistics") {
      const int32_t statistic = args.Required(0, "Statistic").toInt32();
      result = Variant(Statistic(Text("ComputeStatistics"), statistic));
    } else if (name == "text") {
      result = Variant(Utf32To8(Text("Text")));
    } else {
      return false;
    }
    return true;
  }

 private:
  std::u32string Text(const std::string& member) {
    WordDocument& doc = target_.document->Get(member);
    if (!target_.isNote) return DocumentText(doc, false);
    return NoteText(doc, target_.noteKind, NoteAt(doc, target_.noteKind, target_.noteIndex, member));
  }

  RangeTarget target_;
};

class NoteObject : public SurfaceObject {
 public:
  explicit NoteObject(RangeTarget target) : target_(std::move(target)) {}

 protected:
  const char* TypeName() const override { return target_.noteKind == NoteKind::Footnote ? "Footnote" : "Endnote"; }
  bool Handle(std::string_view name, CallKind kind, const MemberArgs&, Variant& result) override {
    if (name != "range" || kind == CallKind::Put) return false;
    result = MakeRange(target_);
    return true;
  }

 private:
  RangeTarget target_;
};

class NotesObject : public SurfaceObject {
 public:
  NotesObject(std::shared_ptr<OpenDocument> document, NoteKind kind)
      : document_(std::move(document)), kind_(kind) {}

 protected:
  const char* TypeName() const override { return kind_ == NoteKind::Footnote ? "Footnotes" : "Endnotes"; }
  bool Handle(std::string_view name, CallKind kind, const MemberArgs& args,
              Variant& result) override {
    if (kind == CallKind::Put) return false;
    WordDocument& doc = document_->Get(std::string(name));
    if (name == "count") {
      result = Variant(static_cast<int32_t>(doc.ReferencedNotes(kind_).size()));
    } else if (name == "item") {
      const int32_t index = args.Required(0, "Index").toInt32();
      NoteAt(doc, kind_, index, "Item");
      result = Variant(std::make_shared<NoteObject>(RangeTarget{document_, true, kind_, index}));
    } else {
      return false;
    }
    return true;
  }

 private:
  std::shared_ptr<OpenDocument> document_;
  NoteKind kind_;
};

// WdSaveFormat values of the formats a package is written in.
bool IsPackageFormat(int32_t format) { return format == 12 || format == 13 || format == 14 || format == 15 || format == 16; }

class DocumentObject : public SurfaceObject {
 public:
  DocumentObject(std::shared_ptr<Session> session, std::shared_ptr<OpenDocument> document)
      : session_(std::move(session)), document_(std::move(document)) {}

 protected:
  const char* TypeName() const override { return "Document"; }
  bool Handle(std::string_view name, CallKind kind, const MemberArgs& args,
              Variant& result) override {
    if (name == "password" && kind == CallKind::Put) {
      document_->Get("Password");
      // Remembered for the next save; an empty password removes the protection.
      document_->password = args.PutValue().toString();
      return true;
    }
    if (kind == CallKind::Put) return false;
    if (name == "content") {
      document_->Get("Content");
      result = MakeRange(RangeTarget{document_});
    } else if (name == "computestatistics") {
      WordDocument& doc = document_->Get("ComputeStatistics");
      const int32_t statistic = args.Required(0, "Statistic").toInt32();
      const Variant* notes = args.Find(1, "IncludeFootnotesAndEndnotes");
      result = Variant(Statistic(DocumentText(doc, notes && notes->toBool()), statistic));
    } else if (name == "storyranges") {
      document_->Get("StoryRanges");
      result = MakeStoryRanges(session_, document_);
    } else if (name == "footnotes" || name == "endnotes") {
      document_->Get(std::string(name));
      result = MakeNotes(document_, name == "footnotes" ? NoteKind::Footnote : NoteKind::Endnote);
    } else if (name == "saveas" || name == "saveas2") {
      WordDocument& doc = document_->Get("SaveAs");
      const Variant* file = args.Find(0, "FileName");
      const Variant* format = args.Find(1, "FileFormat");
      if (format && !IsPackageFormat(format->toInt32())) {
        Fail("SaveAs", "The built-in engine saves only Word documents (.docx and its kin)");
      }
      const Variant* password = args.Find(3, "Password");
      if (password) document_->password = password->toString();
      doc.SaveAs(file ? file->toString() : doc.path(), document_->password);
    } else if (name == "save") {
      WordDocument& doc = document_->Get("Save");
      doc.SaveAs(doc.path(), document_->password);
    } else if (name == "close") {
      WordDocument& doc = document_->Get("Close");
      const Variant* save = args.Find(0, "SaveChanges");
      // Without a user to ask, "prompt" (and an omitted argument) keeps the file as it is.
      if (save && save->toInt32() == wdSaveChanges) doc.SaveAs(doc.path(), document_->password);
      document_->doc.reset();
      session_->Forget(document_);
    } else if (name == "haspassword") {
      document_->Get("HasPassword");
      result = Variant::Boolean(!document_->password.empty());
    } else if (name == "fullname") {
      result = Variant(document_->Get("FullName").path());
    } else {
      return false;
    }
    return true;
  }

 private:
  std::shared_ptr<Session> session_;
  std::shared_ptr<OpenDocument> document_;
};

}  // namespace

Variant MakeDocument(std::shared_ptr<Session> session, std::shared_ptr<OpenDocument> document) {
  return Variant(std::make_shared<DocumentObject>(std::move(session), std::move(document)));
}

Variant MakeRange(RangeTarget target) { return Variant(std::make_shared<RangeObject>(std::move(target))); }

Variant MakeNotes(std::shared_ptr<OpenDocument> document, NoteKind kind) {
  return Variant(std::make_shared<NotesObject>(std::move(document), kind));
}

}  // namespace plenwick::wordml
