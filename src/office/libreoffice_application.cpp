#include "office/libreoffice_application.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "automation/automation_error.h"
#include "automation/word_constants.h"
#include "office/office_document.h"
#include "office/office_session.h"

namespace plenwick::office {

using automation::AutomationError;
using automation::CallKind;
using automation::MemberArgs;
using automation::Variant;
using namespace automation::word;

namespace {

// The Find and Replacement settings outlive documents, as the selection's do in Word.
struct FindState {
  FindRequest request;
  bool forward = true;
  int32_t wrap = wdFindStop;
  bool wildcards = false, soundsLike = false, allWordForms = false;
};

}  // namespace

class OfficeApplicationState : public std::enable_shared_from_this<OfficeApplicationState> {
 public:
  explicit OfficeApplicationState(OfficeOptions options) : session(std::move(options)) {}

  std::shared_ptr<OfficeDocument> Active(const std::string& member) {
    if (documents.empty()) {
      throw AutomationError(member, "This command is not available because no document is open.",
                            automation::kNoDocumentOpen);
    }
    return documents.back();
  }
  void Forget(const OfficeDocument* document) {
    for (auto it = documents.begin(); it != documents.end(); ++it) {
      if (it->get() == document) {
        documents.erase(it);
        return;
      }
    }
  }
  void Quit() {
    std::vector<std::shared_ptr<OfficeDocument>> open;
    open.swap(documents);
    for (auto& document : open) {
      try {
        document->Close();
      } catch (...) {
        // The office is ended below whatever the document says.
      }
    }
    session.Stop();
  }

  OfficeSession session;
  std::vector<std::shared_ptr<OfficeDocument>> documents;  // the last is the active one
  FindState find;
};

namespace {

using State = std::shared_ptr<OfficeApplicationState>;

// The objects below the application: each holds the application's state (the office,
// the documents, the find settings), so that the office outlives them.
template <class Object>
using OfficeObject = automation::MemberDispatch<Object>;

class FontObject : public OfficeObject<FontObject> {
 public:
  // On a range: each put formats the story at once. On find or replacement: criteria.
  FontObject(State state, std::shared_ptr<OfficeDocument> document, StoryRef story)
      : state_(std::move(state)), document_(std::move(document)), story_(story) {}
  FontObject(State state, FontCriteria* criteria) : state_(std::move(state)), criteria_(criteria) {}

 protected:
  const Table& Members() const override {
    // Each put sets one criterion of a find or replacement, or formats the range's story.
    auto font = [](void (*set)(FontCriteria&, const Variant&)) {
      return [set](FontObject& self, const Variant& value) { self.Put(set, value); };
    };
    static const Table table =
        Table("Font")
            .PutOnly("Size", font([](FontCriteria& f, const Variant& v) {
                       f.size = static_cast<float>(v.toDouble());
                     }))
            .PutOnly("Name", font([](FontCriteria& f, const Variant& v) { f.name = v.toString(); }))
            .PutOnly("Bold",
                     font([](FontCriteria& f, const Variant& v) { f.bold = v.toInt32() != 0; }))
            .PutOnly("Italic",
                     font([](FontCriteria& f, const Variant& v) { f.italic = v.toInt32() != 0; }))
            .PutOnly("Underline", font([](FontCriteria& f, const Variant& v) {
                       f.underline = v.toInt32() != 0;
                     }));
    return table;
  }

 private:
  template <class Set>
  void Put(Set set, const Variant& value) {
    FontCriteria font;
    set(criteria_ ? *criteria_ : font, value);
    if (!criteria_) document_->SetFont(story_, font);
  }

  State state_;
  std::shared_ptr<OfficeDocument> document_;
  StoryRef story_;
  FontCriteria* criteria_ = nullptr;
};

Variant Statistic(OfficeDocument& document, StoryRef story, const MemberArgs& args) {
  const int32_t which = args.Required(0, "Statistic").toInt32();
  if (which != wdStatisticWords && which != wdStatisticCharacters &&
      which != wdStatisticCharactersWithSpaces) {
    throw AutomationError("ComputeStatistics",
                          "This statistic is not available for documents that LibreOffice edits");
  }
  const textstats::Statistics counts = document.Count(story);
  return Variant(which == wdStatisticWords        ? counts.words
                 : which == wdStatisticCharacters ? counts.characters
                                                  : counts.charactersWithSpaces);
}

class RangeObject : public OfficeObject<RangeObject> {
 public:
  RangeObject(State state, std::shared_ptr<OfficeDocument> document, StoryRef story)
      : state_(std::move(state)), document_(std::move(document)), story_(story) {}

 protected:
  const Table& Members() const override {
    static const Table table = Table("Range")
                                   .Property("Font",
                                             [](Self& self) {
                                               return Variant(std::make_shared<FontObject>(
                                                   self.state_, self.document_, self.story_));
                                             })
                                   .Method("ComputeStatistics", 1,
                                           [](Self& self, const MemberArgs& args) {
                                             return Statistic(*self.document_, self.story_, args);
                                           })
                                   .Property("Text", [](Self& self) {
                                     return Variant(self.document_->Text(self.story_));
                                   });
    return table;
  }

 private:
  State state_;
  std::shared_ptr<OfficeDocument> document_;
  StoryRef story_;
};

class NoteObject : public OfficeObject<NoteObject> {
 public:
  NoteObject(State state, std::shared_ptr<OfficeDocument> document, StoryRef story)
      : state_(std::move(state)), document_(std::move(document)), story_(story) {}

 protected:
  const Table& Members() const override {
    static const Table table = Table("Note").Property("Range", [](NoteObject& self) {
      return Variant(std::make_shared<RangeObject>(self.state_, self.document_, self.story_));
    });
    return table;
  }

 private:
  State state_;
  std::shared_ptr<OfficeDocument> document_;
  StoryRef story_;
};

class NotesObject : public OfficeObject<NotesObject> {
 public:
  NotesObject(State state, std::shared_ptr<OfficeDocument> document, StoryRef::Kind kind)
      : state_(std::move(state)), document_(std::move(document)), kind_(kind) {}

 protected:
  const Table& Members() const override {
    static const Table table =
        Table("Footnotes")
            .Property("Count",
                      [](Self& self) { return Variant(self.document_->NoteCount(self.kind_)); })
            .Method("Item", 1, [](Self& self, const MemberArgs& args) {
              const int32_t index = args.Required(0, "Index").toInt32();
              if (index < 1 || index > self.document_->NoteCount(self.kind_)) {
                throw AutomationError(args.member(),
                                      "The requested member of the collection does not exist.",
                                      automation::kNoSuchMember);
              }
              return Variant(std::make_shared<NoteObject>(self.state_, self.document_,
                                                          StoryRef{self.kind_, index - 1}));
            });
    return table;
  }
  std::string TypeName() const override {
    return kind_ == StoryRef::Footnote ? "Footnotes" : "Endnotes";
  }

 private:
  State state_;
  std::shared_ptr<OfficeDocument> document_;
  StoryRef::Kind kind_;
};

Variant MakeStoryRanges(State state, std::shared_ptr<OfficeDocument> document);

class DocumentObject : public OfficeObject<DocumentObject> {
 public:
  DocumentObject(State state, std::shared_ptr<OfficeDocument> document)
      : state_(std::move(state)), document_(std::move(document)) {}

 protected:
  const Table& Members() const override {
    static const Table table =
        Table("Document")
            .PutOnly("Password",
                     [](Self& self, const Variant& value) {
                       self.document_->SetPassword(value.toString());
                     })
            .Property("Content",
                      [](Self& self) {
                        return Variant(
                            std::make_shared<RangeObject>(self.state_, self.document_, StoryRef{}));
                      })
            .Property("Footnotes", [](Self& self) { return self.Notes(StoryRef::Footnote); })
            .Property("Endnotes", [](Self& self) { return self.Notes(StoryRef::Endnote); })
            .Property("FullName", [](Self& self) { return Variant(self.document_->path()); })
            .Property("HasPassword",
                      [](Self& self) { return Variant::Boolean(self.document_->hasPassword()); })
            .Property("StoryRanges",
                      [](Self& self) { return MakeStoryRanges(self.state_, self.document_); })
            .Method("ComputeStatistics", 2,
                    [](Self& self, const MemberArgs& args) {
                      return Statistic(*self.document_, StoryRef{}, args);
                    })
            .Method("SaveAs", 16, &Self::SaveAs)
            .Method("SaveAs2", 17, &Self::SaveAs)
            .Method("Save", 2,
                    [](Self& self) {
                      self.document_->SaveAs(self.document_->path());
                      return Variant();
                    })
            .Method("CheckSave", 0,
                    [](Self& self) {
                      self.document_->CheckSave();
                      return Variant();
                    })
            .Method("Close", 3, &Self::Close);
    return table;
  }

 private:
  Variant Notes(StoryRef::Kind kind) {
    return Variant(std::make_shared<NotesObject>(state_, document_, kind));
  }

  Variant SaveAs(const MemberArgs& args) {
    document_->SaveAs(args.Required(0, "FileName").toString());
    return Variant();
  }

  Variant Close(const MemberArgs& args) {
    // Only "do not save" and "save" are told apart; there is nobody to prompt.
    const Variant* save = args.Find(0, "SaveChanges");
    if (save && !save->isEmpty() && save->toInt32() == wdSaveChanges)
      document_->SaveAs(document_->path());
    state_->Forget(document_.get());
    document_->Close();
    return Variant();
  }

  State state_;
  std::shared_ptr<OfficeDocument> document_;
};

// Selection.Find (of the main text, or of one story range) and its Replacement.
class FindObject : public OfficeObject<FindObject> {
 public:
  enum class Side { Find, Replacement };

  FindObject(State state, Side side) : state_(std::move(state)), side_(side) {}
  // The Find of one story range: replaces within that range only.
  FindObject(State state, std::shared_ptr<OfficeDocument> document, StoryScope scope)
      : state_(std::move(state)),
        side_(Side::Find),
        document_(std::move(document)),
        scope_(scope) {}

 protected:
  const Table& Members() const override {
    static const Table find = FindTable();
    static const Table replacement = SideTable("Replacement");
    return side_ == Side::Find ? find : replacement;
  }

 private:
  // What both sides have: their text, highlight and font.
  static Table SideTable(std::string typeName) {
    return Table(std::move(typeName))
        .Method("ClearFormatting", 0,
                [](Self& self) {
                  self.Criteria() = {};
                  return Variant();
                })
        .Property("Font",
                  [](Self& self) {
                    return Variant(std::make_shared<FontObject>(self.state_, &self.Criteria()));
                  })
        .Property(
            "Text", [](Self& self) { return Variant(self.Text()); },
            [](Self& self, const Variant& value) { self.Text() = value.toString(); })
        .PutOnly("Highlight", [](Self& self, const Variant& value) {
          self.Criteria().highlight = value.toInt32() != 0;
        });
  }

  static Table FindTable() {
    auto setting = [](void (*set)(FindState&, const Variant&)) {
      return [set](Self& self, const Variant& value) { set(self.state_->find, value); };
    };
    return SideTable("Find")
        .PutOnly("Forward", setting([](FindState& f, const Variant& v) { f.forward = v.toBool(); }))
        .PutOnly("Wrap", setting([](FindState& f, const Variant& v) { f.wrap = v.toInt32(); }))
        .PutOnly("Format",
                 setting([](FindState& f, const Variant& v) { f.request.format = v.toBool(); }))
        .PutOnly("MatchCase",
                 setting([](FindState& f, const Variant& v) { f.request.matchCase = v.toBool(); }))
        .PutOnly("MatchWholeWord", setting([](FindState& f, const Variant& v) {
                   f.request.matchWholeWord = v.toBool();
                 }))
        .PutOnly("MatchWildcards",
                 setting([](FindState& f, const Variant& v) { f.wildcards = v.toBool(); }))
        .PutOnly("MatchSoundsLike",
                 setting([](FindState& f, const Variant& v) { f.soundsLike = v.toBool(); }))
        .PutOnly("MatchAllWordForms",
                 setting([](FindState& f, const Variant& v) { f.allWordForms = v.toBool(); }))
        // No counterpart in the office; Word applies it to Japanese text only.
        .PutOnly("MatchFuzzy", setting([](FindState&, const Variant& v) { (void)v.toBool(); }))
        .Property("Replacement",
                  [](Self& self) {
                    return Variant(std::make_shared<FindObject>(self.state_, Side::Replacement));
                  })
        .Method("Execute", 15, &Self::Execute);
  }

  FontCriteria& Criteria() {
    return side_ == Side::Find ? state_->find.request.find : state_->find.request.replacement;
  }
  std::string& Text() {
    return side_ == Side::Find ? state_->find.request.findText : state_->find.request.replaceText;
  }

  Variant Execute(const MemberArgs& args) {
    FindState& find = state_->find;
    if (!args.positional().empty()) {
      throw AutomationError("Execute",
                            "Find arguments other than Replace are not supported for "
                            "documents that LibreOffice edits");
    }
    const Variant* replace = args.Named("Replace");
    const int32_t how = replace ? replace->toInt32() : wdReplaceNone;
    if (how != wdReplaceNone && how != wdReplaceAll) {
      throw AutomationError("Execute",
                            "Only wdReplaceNone and wdReplaceAll are supported for "
                            "documents that LibreOffice edits");
    }
    if (find.soundsLike || find.allWordForms) {
      throw AutomationError("Execute",
                            "Sounds-like and word-form matching are not supported for "
                            "documents that LibreOffice edits");
    }
    find.request.wildcards = find.wildcards;
    const auto document = document_ ? document_ : state_->Active("Execute");
    // The number of matches where Word answers a Boolean: non-zero exactly when Word
    // would answer true, and the batch run's change count.
    return Variant(
        document->ReplaceAll(find.request, how == wdReplaceAll, document_ ? &scope_ : nullptr));
  }

  State state_;
  Side side_;
  std::shared_ptr<OfficeDocument> document_;  // set for a story range's Find
  StoryScope scope_;
};

// The story types StoryRanges can hold; comments (4) are not searched by the office.
constexpr int kStoryTypes[] = {
    wdMainTextStory,        wdFootnotesStory,      wdEndnotesStory,        wdTextFrameStory,
    wdEvenPagesHeaderStory, wdPrimaryHeaderStory,  wdEvenPagesFooterStory, wdPrimaryFooterStory,
    wdFirstPageHeaderStory, wdFirstPageFooterStory};

class StoryRangeObject : public OfficeObject<StoryRangeObject> {
 public:
  StoryRangeObject(State state, std::shared_ptr<OfficeDocument> document, StoryScope scope)
      : state_(std::move(state)), document_(std::move(document)), scope_(scope) {}

 protected:
  const Table& Members() const override {
    static const Table table =
        Table("Range")
            .Property("Find",
                      [](Self& self) {
                        return Variant(
                            std::make_shared<FindObject>(self.state_, self.document_, self.scope_));
                      })
            .Property("StoryType",
                      [](Self& self) { return Variant(static_cast<int32_t>(self.scope_.type)); })
            .Property(
                "Text",
                [](Self& self) { return Variant(self.document_->StoryRangeText(self.scope_)); })
            .Property("NextStoryRange", [](Self& self) {
              const StoryScope& scope = self.scope_;
              if (scope.index + 1 >= self.document_->StoryRangeCount(scope.type))
                return Variant();  // Nothing
              return Variant(std::make_shared<StoryRangeObject>(
                  self.state_, self.document_, StoryScope{scope.type, scope.index + 1}));
            });
    return table;
  }

 private:
  State state_;
  std::shared_ptr<OfficeDocument> document_;
  StoryScope scope_;
};

class StoryRangesObject : public OfficeObject<StoryRangesObject> {
 public:
  StoryRangesObject(State state, std::shared_ptr<OfficeDocument> document)
      : state_(std::move(state)), document_(std::move(document)) {}

  std::vector<Variant> Enumerate() override {
    std::vector<Variant> ranges;
    try {
      for (const int type : kStoryTypes) {
        if (document_->StoryRangeCount(type) > 0) ranges.push_back(Range(type));
      }
    } catch (...) {
      automation::RethrowAsAutomationError("_NewEnum");
    }
    return ranges;
  }

 protected:
  const Table& Members() const override {
    static const Table table =
        Table("StoryRanges")
            .Property("Count",
                      [](Self& self) {
                        int32_t count = 0;
                        for (const int type : kStoryTypes)
                          count += self.document_->StoryRangeCount(type) > 0 ? 1 : 0;
                        return Variant(count);
                      })
            .Method("Item", 1, [](Self& self, const MemberArgs& args) {
              const int32_t type = args.Required(0, "Index").toInt32();
              if (std::find(std::begin(kStoryTypes), std::end(kStoryTypes), type) ==
                      std::end(kStoryTypes) ||
                  self.document_->StoryRangeCount(type) == 0) {
                throw AutomationError(args.member(),
                                      "The requested member of the collection does not exist.",
                                      automation::kNoSuchMember);
              }
              return self.Range(type);
            });
    return table;
  }

 private:
  Variant Range(int type) {
    return Variant(std::make_shared<StoryRangeObject>(state_, document_, StoryScope{type, 0}));
  }
  State state_;
  std::shared_ptr<OfficeDocument> document_;
};

Variant MakeStoryRanges(State state, std::shared_ptr<OfficeDocument> document) {
  return Variant(std::make_shared<StoryRangesObject>(std::move(state), std::move(document)));
}

class SelectionObject : public OfficeObject<SelectionObject> {
 public:
  explicit SelectionObject(State state) : state_(std::move(state)) {}

 protected:
  const Table& Members() const override {
    static const Table table = Table("Selection").Property("Find", [](SelectionObject& self) {
      return Variant(std::make_shared<FindObject>(self.state_, FindObject::Side::Find));
    });
    return table;
  }

 private:
  State state_;
};

class DocumentsObject : public OfficeObject<DocumentsObject> {
 public:
  explicit DocumentsObject(State state) : state_(std::move(state)) {}

 protected:
  const Table& Members() const override {
    static const Table table =
        Table("Documents")
            .Method("Open", 16, &DocumentsObject::Open)
            .Property("Count", [](DocumentsObject& self) {
              return Variant(static_cast<int32_t>(self.state_->documents.size()));
            });
    return table;
  }

 private:
  Variant Open(const MemberArgs& args) {
    const std::string path = args.Required(0, "FileName").toString();
    const Variant* password = args.Named("PasswordDocument");
    auto document = std::make_shared<OfficeDocument>(
        state_->session, path, password ? password->toString() : std::string());
    state_->documents.push_back(document);
    return Variant(std::make_shared<DocumentObject>(state_, document));
  }

  State state_;
};

}  // namespace

OfficeApplication::OfficeApplication(OfficeOptions options)
    : state_(std::make_shared<OfficeApplicationState>(std::move(options))) {}

OfficeApplication::~OfficeApplication() {
  // A run that never quit still must not leave its office behind.
  state_->Quit();
}

OfficeProcessInfo OfficeApplication::Info() const { return state_->session.Info(); }

const OfficeApplication::Table& OfficeApplication::Members() const {
  // Always hidden; documents are always opened with macro execution off and no dialog
  // ever shown, so these puts change nothing and the gets say so.
  auto fixed = [](Variant (*value)()) { return [value](Self&) { return value(); }; };
  auto ignored = [](Self&, const Variant&) {};
  static const Table table =
      Table("Application")
          .Property("Visible", fixed([] { return Variant::Boolean(false); }), ignored)
          .Property("AutomationSecurity",
                    fixed([] { return Variant(msoAutomationSecurityForceDisable); }), ignored)
          .Property("DisplayAlerts", fixed([] { return Variant(wdAlertsNone); }), ignored)
          .Property(
              "Documents",
              [](Self& self) { return Variant(std::make_shared<DocumentsObject>(self.state_)); })
          .Property("ActiveDocument",
                    [](Self& self, const MemberArgs& args) {
                      return Variant(std::make_shared<DocumentObject>(
                          self.state_, self.state_->Active(args.member())));
                    })
          .Property(
              "Selection",
              [](Self& self) { return Variant(std::make_shared<SelectionObject>(self.state_)); })
          .Method("Quit", 3, [](Self& self) {
            self.state_->Quit();
            return Variant();
          });
  return table;
}

}  // namespace plenwick::office
