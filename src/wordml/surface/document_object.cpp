// The document object and what hangs from it: ranges and their font.

#include <cmath>

#include "wordml/document/document_statistics.h"
#include "wordml/model/font_criteria.h"
#include "wordml/model/story.h"
#include "wordml/surface/engine_format.h"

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

class RangeFontObject : public SurfaceObject<RangeFontObject> {
 public:
  explicit RangeFontObject(RangeTarget target) : target_(std::move(target)) {}

 protected:
  const Table& Members() const override {
    static const Table table =
        Table("Font").Property("Size", &RangeFontObject::Size, &RangeFontObject::PutSize);
    return table;
  }

 private:
  WordDocument& Document() const {
    WordDocument& doc = target_.document->Get("Size");
    if (target_.isNote)
      Fail("Size", "Changing the font of a note is not supported by the built-in engine");
    return doc;
  }

  Variant Size() {
    WordDocument& doc = Document();
    const WmlNames& w = doc.names();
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
    return size < 0 ? Variant(static_cast<float>(wdUndefined)) : Variant(size / 2.0f);
  }

  // Every character of the story, paragraph marks included. The answer (Word's put
  // answers nothing) counts the runs of text whose size this changed.
  Variant PutSize(const Variant& value) {
    WordDocument& doc = Document();
    const WmlNames& w = doc.names();
    const int half = HalfPointsFor(value, "Size");
    const StyleSheet& styles = doc.Styles();
    int32_t changed = 0;
    for (pugi::xml_node run : StoryRuns(w, doc.Body())) {
      if (EffectiveFormat(w, run, styles).halfPoints != half) ++changed;
      SetSize(w, run, half);
    }
    for (pugi::xml_node p : StoryParagraphs(w, doc.Body())) SetSize(w, p, half);
    doc.MarkChanged();
    return Variant(changed);
  }

  RangeTarget target_;
};

class RangeObject : public SurfaceObject<RangeObject> {
 public:
  explicit RangeObject(RangeTarget target) : target_(std::move(target)) {}

 protected:
  const Table& Members() const override {
    static const Table table =
        Table("Range")
            .Property("Font",
                      [](RangeObject& self) {
                        return Variant(std::make_shared<RangeFontObject>(self.target_));
                      })
            .Method("ComputeStatistics", 1,
                    [](RangeObject& self, const MemberArgs& args) {
                      const int32_t statistic = args.Required(0, "Statistic").toInt32();
                      return Variant(Statistic(self.Text("ComputeStatistics"), statistic));
                    })
            .Property("Text",
                      [](RangeObject& self) { return Variant(Utf32To8(self.Text("Text"))); });
    return table;
  }

 private:
  std::u32string Text(const std::string& member) {
    WordDocument& doc = target_.document->Get(member);
    if (!target_.isNote) return DocumentText(doc, false);
    return NoteText(doc, target_.noteKind,
                    NoteAt(doc.ReferencedNotes(target_.noteKind), target_.noteIndex, member));
  }

  RangeTarget target_;
};

// The WdSaveFormat values of the formats a package is written in.
bool IsPackageFormat(int32_t format) {
  return format >= wdFormatXMLDocument && format <= wdFormatDocumentDefault;
}

class DocumentObject : public DocumentObjectOf<EngineFormat, DocumentObject> {
 public:
  using DocumentObjectOf::DocumentObjectOf;

 protected:
  const Table& Members() const override {
    static const Table table =
        CommonMembers()
            .PutOnly("Password",
                     [](Self& self, const Variant& value) {
                       self.document_->Get("Password");
                       // Remembered for the next save; an empty password removes the
                       // protection.
                       self.document_->password = value.toString();
                     })
            .Method("ComputeStatistics", 2, &Self::ComputeStatistics)
            .Property("StoryRanges",
                      [](Self& self) {
                        self.document_->Get("StoryRanges");
                        return MakeStoryRanges(self.session_, self.document_);
                      })
            .Method("SaveAs", 16, &Self::SaveAs)
            .Method("SaveAs2", 17, &Self::SaveAs)
            .Method("Save", 2,
                    [](Self& self) {
                      WordDocument& doc = self.document_->Get("Save");
                      doc.SaveAs(doc.path(), self.document_->password);
                      return Variant();
                    })
            .Method("Close", 3, &Self::Close)
            .Property("HasPassword", [](Self& self) {
              self.document_->Get("HasPassword");
              return Variant::Boolean(!self.document_->password.empty());
            });
    return table;
  }

 private:
  Variant ComputeStatistics(const MemberArgs& args) {
    WordDocument& doc = document_->Get("ComputeStatistics");
    const int32_t statistic = args.Required(0, "Statistic").toInt32();
    const Variant* notes = args.Find(1, "IncludeFootnotesAndEndnotes");
    return Variant(Statistic(DocumentText(doc, notes && notes->toBool()), statistic));
  }

  Variant SaveAs(const MemberArgs& args) {
    WordDocument& doc = document_->Get("SaveAs");
    const Variant* file = args.Find(0, "FileName");
    const Variant* format = args.Find(1, "FileFormat");
    if (format && !IsPackageFormat(format->toInt32())) {
      Fail("SaveAs", "The built-in engine saves only Word documents (.docx and its kin)");
    }
    const Variant* password = args.Find(3, "Password");
    if (password) document_->password = password->toString();
    doc.SaveAs(file ? file->toString() : doc.path(), document_->password);
    return Variant();
  }

  Variant Close(const MemberArgs& args) {
    WordDocument& doc = document_->Get("Close");
    const Variant* save = args.Find(0, "SaveChanges");
    // Without a user to ask, "prompt" (and an omitted argument) keeps the file as it is.
    if (save && save->toInt32() == wdSaveChanges) doc.SaveAs(doc.path(), document_->password);
    document_->doc.reset();
    session_->documents.Forget(document_);
    return Variant();
  }
};

}  // namespace

Variant MakeDocument(std::shared_ptr<Session> session, std::shared_ptr<OpenDocument> document) {
  return Variant(std::make_shared<DocumentObject>(std::move(session), std::move(document)));
}

Variant MakeRange(RangeTarget target) {
  return Variant(std::make_shared<RangeObject>(std::move(target)));
}

}  // namespace plenwick::wordml
