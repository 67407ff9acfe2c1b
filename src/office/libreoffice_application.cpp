#include "office/libreoffice_application.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "automation/automation_error.h"
#include "office/office_document.h"
#include "office/office_session.h"

namespace plenwick::office {

using automation::AutomationError;
using automation::CallArgs;
using automation::CallKind;
using automation::Dispatch;
using automation::Variant;

namespace {

constexpr uint32_t kUnknownName = 0x80020006u;  // DISP_E_UNKNOWNNAME
constexpr uint32_t kNoDocument = 0x800A1098u;   // Word's error 4248

[[noreturn]] void UnknownMember(const std::string& object, const std::string& member,
                                CallKind kind) {
  throw AutomationError(member, "Unknown name: " + object + " has no " +
                                    automation::CallKindName(kind) + " member \"" + member + "\"",
                        kUnknownName);
}

const Variant& Argument(const CallArgs& args, const std::string& member, size_t index = 0) {
  if (args.positional.size() <= index) {
    throw AutomationError(member, "Argument not optional", 0x8002000Fu);
  }
  return args.positional[index];
}

const Variant* Named(const CallArgs& args, const char* name) {
  for (const auto& arg : args.named) {
    if (arg.name == name) return &arg.value;
  }
  return nullptr;
}

bool IsOmitted(const Variant& v) {
  return v.type() == automation::VarType::Error && v.errorCode() == automation::kParamNotFound;
}

// The Find and Replacement settings outlive documents, as the selection's do in Word.
struct FindState {
  FindRequest request;
  bool forward = true;
  int32_t wrap = 0;
  bool wildcards = false, soundsLike = false, allWordForms = false;
};

template <class F>
Variant Wrap(const std::string& member, F&& f) {
  try {
    return f();
  } catch (const AutomationError&) {
    throw;
  } catch (const std::exception& e) {
    throw AutomationError(member, e.what());
  }
}

}  // namespace

class OfficeApplicationState : public std::enable_shared_from_this<OfficeApplicationState> {
 public:
  explicit OfficeApplicationState(OfficeOptions options) : session(std::move(options)) {}

  std::shared_ptr<OfficeDocument> Active(const std::string& member) {
    if (documents.empty()) {
      throw AutomationError(member, "This command is not available because no document is open.",
                            kNoDocument);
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

class FontObject : public Dispatch {
 public:
  // On a range: each put formats the story at once. On find or replacement: criteria.
  FontObject(State state, std::shared_ptr<OfficeDocument> document, StoryRef story)
      : state_(std::move(state)), document_(std::move(document)), story_(story) {}
  FontObject(State state, FontCriteria* criteria) : state_(std::move(state)), criteria_(criteria) {}

  Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) override {
    if (kind != CallKind::Put) UnknownMember("Font", member, kind);
    return Wrap(member, [&] {
      const Variant& value = Argument(args, member, args.positional.size() - 1);
      FontCriteria font;
      FontCriteria& target = criteria_ ? *criteria_ : font;
      if (member == "Size") {
        target.size = static_cast<float>(value.toDouble());
      } else if (member == "Name") {
        target.name = value.toString();
      } else if (member == "Bold") {
        target.bold = value.toInt32() != 0;
      } else if (member == "Italic") {
        target.italic = value.toInt32() != 0;
      } else if (member == "Underline") {
        target.underline = value.toInt32() != 0;
      } else {
        UnknownMember("Font", member, kind);
      }
      if (!criteria_) document_->SetFont(story_, font);
      return Variant();
    });
  }

 private:
  State state_;
  std::shared_ptr<OfficeDocument> document_;
  StoryRef story_;
  FontCriteria* criteria_ = nullptr;
};

class RangeObject : public Dispatch {
 public:
  RangeObject(State state, std::shared_ptr<OfficeDocument> document, StoryRef story)
      : state_(std::move(state)), document_(std::move(document)), story_(story) {}

  Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) override;

 private:
  State state_;
  std::shared_ptr<OfficeDocument> document_;
  StoryRef story_;
};

Variant Statistic(OfficeDocument& document, StoryRef story, const CallArgs& args) {
  const int32_t which = Argument(args, "ComputeStatistics").toInt32();
  if (which != 0 && which != 3 && which != 5) {
    throw AutomationError("ComputeStatistics",
                          "This statistic is not available for documents that LibreOffice edits");
  }
  const textstats::Statistics counts = document.Count(story);
  return Variant(which == 0 ? counts.words
                            : which == 3 ? counts.characters : counts.charactersWithSpaces);
}

Variant RangeObject::Invoke(const std::string& member, CallKind kind, CallArgs& args) {
  return Wrap(member, [&]() -> Variant {
    if (member == "Font" && kind == CallKind::Get) {
      return Variant(std::make_shared<FontObject>(state_, document_, story_));
    }
    if (member == "ComputeStatistics" && kind == CallKind::Method) {
      return Statistic(*document_, story_, args);
    }
    if (member == "Text" && kind == CallKind::Get) return Variant(document_->Text(story_));
    UnknownMember("Range", member, kind);
  });
}

class NoteObject : public Dispatch {
 public:
  NoteObject(State state, std::shared_ptr<OfficeDocument> document, StoryRef story)
      : state_(std::move(state)), document_(std::move(document)), story_(story) {}
  Variant Invoke(const std::string& member, CallKind kind, CallArgs&) override {
    if (member == "Range" && kind == CallKind::Get) {
      return Variant(std::make_shared<RangeObject>(state_, document_, story_));
    }
    UnknownMember("Note", member, kind);
  }

 private:
  State state_;
  std::shared_ptr<OfficeDocument> document_;
  StoryRef story_;
};

class NotesObject : public Dispatch {
 public:
  NotesObject(State state, std::shared_ptr<OfficeDocument> document, StoryRef::Kind kind)
      : state_(std::move(state)), document_(std::move(document)), kind_(kind) {}
  Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) override {
    return Wrap(member, [&]() -> Variant {
      if (member == "Count" && kind == CallKind::Get) return Variant(document_->NoteCount(kind_));
      if (member == "Item" && kind == CallKind::Method) {
        const int32_t index = Argument(args, member).toInt32();
        if (index < 1 || index > document_->NoteCount(kind_)) {
          throw AutomationError(member, "The requested member of the collection does not exist.",
                                0x800A1745u);
        }
        return Variant(
            std::make_shared<NoteObject>(state_, document_, StoryRef{kind_, index - 1}));
      }
      UnknownMember(kind_ == StoryRef::Footnote ? "Footnotes" : "Endnotes", member, kind);
    });
  }

 private:
  State state_;
  std::shared_ptr<OfficeDocument> document_;
  StoryRef::Kind kind_;
};

Variant MakeStoryRanges(State state, std::shared_ptr<OfficeDocument> document);

class DocumentObject : public Dispatch {
 public:
  DocumentObject(State state, std::shared_ptr<OfficeDocument> document)
      : state_(std::move(state)), document_(std::move(document)) {}

  Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) override {
    return Wrap(member, [&]() -> Variant {
      if (kind == CallKind::Put && member == "Password") {
        document_->SetPassword(Argument(args, member, args.positional.size() - 1).toString());
        return Variant();
      }
      if (kind == CallKind::Get) {
        if (member == "Content") {
          return Variant(std::make_shared<RangeObject>(state_, document_, StoryRef{}));
        }
        if (member == "Footnotes" || member == "Endnotes") {
          return Variant(std::make_shared<NotesObject>(
              state_, document_, member == "Footnotes" ? StoryRef::Footnote : StoryRef::Endnote));
        }
        if (member == "FullName") return Variant(document_->path());
        if (member == "HasPassword") return Variant::Boolean(document_->hasPassword());
        if (member == "StoryRanges") {
          return MakeStoryRanges(state_, document_);
        }
      }
      if (kind == CallKind::Method) {
        if (member == "ComputeStatistics") return Statistic(*document_, StoryRef{}, args);
        if (member == "SaveAs" || member == "SaveAs2") {
          const Variant* name = Named(args, "FileName");
          document_->SaveAs(name ? name->toString() : Argument(args, member).toString());
          return Variant();
        }
        if (member == "Save") {
          document_->SaveAs(document_->path());
          return Variant();
        }
        if (member == "CheckSave") {
          document_->CheckSave();
          return Variant();
        }
        if (member == "Close") {
          // Only "do not save" and "save" are told apart; there is nobody to prompt.
          const Variant* named = Named(args, "SaveChanges");
          const Variant save = named ? *named
                                     : args.positional.empty() ? Variant() : args.positional[0];
          if (!save.isEmpty() && !IsOmitted(save) && save.toInt32() == -1) {
            document_->SaveAs(document_->path());
          }
          state_->Forget(document_.get());
          document_->Close();
          return Variant();
        }
      }
      UnknownMember("Document", member, kind);
    });
  }

 private:
  State state_;
  std::shared_ptr<OfficeDocument> document_;
};

class ReplacementObject : public Dispatch {
 public:
  explicit ReplacementObject(State state) : state_(std::move(state)) {}
  Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) override {
    return Wrap(member, [&]() -> Variant {
      FindRequest& request = state_->find.request;
      if (member == "ClearFormatting" && kind == CallKind::Method) {
        request.replacement = {};
        return Variant();
      }
      if (member == "Font" && kind == CallKind::Get) {
        return Variant(std::make_shared<FontObject>(state_, &request.replacement));
      }
      if (kind == CallKind::Put) {
        const Variant& value = Argument(args, member, args.positional.size() - 1);
        if (member == "Text") {
          request.replaceText = value.toString();
          return Variant();
        }
        if (member == "Highlight") {
          request.replacement.highlight = value.toInt32() != 0;
          return Variant();
        }
      }
      if (member == "Text" && kind == CallKind::Get) return Variant(request.replaceText);
      UnknownMember("Replacement", member, kind);
    });
  }

 private:
  State state_;
};

class FindObject : public Dispatch {
 public:
  explicit FindObject(State state) : state_(std::move(state)) {}
  // The Find of one story range: replaces within that range only.
  FindObject(State state, std::shared_ptr<OfficeDocument> document, StoryScope scope)
      : state_(std::move(state)), document_(std::move(document)), scope_(scope) {}
  Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) override {
    return Wrap(member, [&]() -> Variant {
      FindState& find = state_->find;
      if (kind == CallKind::Method && member == "ClearFormatting") {
        find.request.find = {};
        return Variant();
      }
      if (kind == CallKind::Method && member == "Execute") return Execute(args);
      if (kind == CallKind::Get && member == "Font") {
        return Variant(std::make_shared<FontObject>(state_, &find.request.find));
      }
      if (kind == CallKind::Get && member == "Replacement") {
        return Variant(std::make_shared<ReplacementObject>(state_));
      }
      if (kind == CallKind::Get && member == "Text") return Variant(find.request.findText);
      if (kind == CallKind::Put) {
        const Variant& value = Argument(args, member, args.positional.size() - 1);
        if (member == "Text") find.request.findText = value.toString();
        else if (member == "Highlight") find.request.find.highlight = value.toInt32() != 0;
        else if (member == "Forward") find.forward = value.toBool();
        else if (member == "Wrap") find.wrap = value.toInt32();
        else if (member == "Format") find.request.format = value.toBool();
        else if (member == "MatchCase") find.request.matchCase = value.toBool();
        else if (member == "MatchWholeWord") find.request.matchWholeWord = value.toBool();
        else if (member == "MatchWildcards") find.wildcards = value.toBool();
        else if (member == "MatchSoundsLike") find.soundsLike = value.toBool();
        else if (member == "MatchAllWordForms") find.allWordForms = value.toBool();
        else if (member == "MatchFuzzy") (void)value.toBool();  // no counterpart; Japanese only
        else UnknownMember("Find", member, kind);
        return Variant();
      }
      UnknownMember("Find", member, kind);
    });
  }

 private:
  Variant Execute(const CallArgs& args) {
    FindState& find = state_->find;
    if (!args.positional.empty()) {
      throw AutomationError("Execute", "Find arguments other than Replace are not supported for "
                                       "documents that LibreOffice edits");
    }
    const Variant* replace = Named(args, "Replace");
    const int32_t how = replace && !IsOmitted(*replace) ? replace->toInt32() : 0;
    if (how != 0 && how != 2) {
      throw AutomationError("Execute", "Only wdReplaceNone and wdReplaceAll are supported for "
                                       "documents that LibreOffice edits");
    }
    if (find.wildcards || find.soundsLike || find.allWordForms) {
      throw AutomationError("Execute", "Wildcards, sounds-like and word-form matching are not "
                                       "supported for documents that LibreOffice edits");
    }
    const auto document = document_ ? document_ : state_->Active("Execute");
    // The number of matches where Word answers a Boolean: non-zero exactly when Word
    // would answer true, and the batch run's change count.
    return Variant(document->ReplaceAll(find.request, how == 2, document_ ? &scope_ : nullptr));
  }

  State state_;
  std::shared_ptr<OfficeDocument> document_;  // set for a story range's Find
  StoryScope scope_;
};

// The story types StoryRanges can hold; comments (4) are not searched by the office.
constexpr int kStoryTypes[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11};

class StoryRangeObject : public Dispatch {
 public:
  StoryRangeObject(State state, std::shared_ptr<OfficeDocument> document, StoryScope scope)
      : state_(std::move(state)), document_(std::move(document)), scope_(scope) {}
  Variant Invoke(const std::string& member, CallKind kind, CallArgs&) override {
    return Wrap(member, [&]() -> Variant {
      if (kind == CallKind::Get) {
        if (member == "Find") return Variant(std::make_shared<FindObject>(state_, document_, scope_));
        if (member == "StoryType") return Variant(static_cast<int32_t>(scope_.type));
        if (member == "Text") return Variant(document_->StoryRangeText(scope_));
        if (member == "NextStoryRange") {
          if (scope_.index + 1 >= document_->StoryRangeCount(scope_.type)) return Variant();  // Nothing
          return Variant(std::make_shared<StoryRangeObject>(
              state_, document_, StoryScope{scope_.type, scope_.index + 1}));
        }
      }
      UnknownMember("Range", member, kind);
    });
  }

 private:
  State state_;
  std::shared_ptr<OfficeDocument> document_;
  StoryScope scope_;
};

class StoryRangesObject : public Dispatch {
 public:
  StoryRangesObject(State state, std::shared_ptr<OfficeDocument> document)
      : state_(std::move(state)), document_(std::move(document)) {}
  std::vector<Variant> Enumerate() override {
    std::vector<Variant> ranges;
    Wrap("_NewEnum", [&]() -> Variant {
      for (const int type : kStoryTypes) {
        if (document_->StoryRangeCount(type) > 0) ranges.push_back(Range(type));
      }
      return Variant();
    });
    return ranges;
  }
  Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) override {
    return Wrap(member, [&]() -> Variant {
      if (member == "Count" && kind == CallKind::Get) {
        int32_t count = 0;
        for (const int type : kStoryTypes) count += document_->StoryRangeCount(type) > 0 ? 1 : 0;
        return Variant(count);
      }
      if (member == "Item" && kind == CallKind::Method) {
        const int32_t type = Argument(args, member).toInt32();
        if (std::find(std::begin(kStoryTypes), std::end(kStoryTypes), type) == std::end(kStoryTypes) ||
            document_->StoryRangeCount(type) == 0) {
          throw AutomationError(member, "The requested member of the collection does not exist.",
                                0x800A1745u);
        }
        return Range(type);
      }
      UnknownMember("StoryRanges", member, kind);
    });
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

class SelectionObject : public Dispatch {
 public:
  explicit SelectionObject(State state) : state_(std::move(state)) {}
  Variant Invoke(const std::string& member, CallKind kind, CallArgs&) override {
    if (member == "Find" && kind == CallKind::Get) {
      return Variant(std::make_shared<FindObject>(state_));
    }
    UnknownMember("Selection", member, kind);
  }

 private:
  State state_;
};

class DocumentsObject : public Dispatch {
 public:
  explicit DocumentsObject(State state) : state_(std::move(state)) {}
  Variant Invoke(const std::string& member, CallKind kind, CallArgs& args) override {
    return Wrap(member, [&]() -> Variant {
      if (member == "Open" && kind == CallKind::Method) {
        const Variant* file = Named(args, "FileName");
        const Variant* password = Named(args, "PasswordDocument");
        const std::string path = file ? file->toString() : Argument(args, member).toString();
        std::string secret;
        if (password && !IsOmitted(*password)) secret = password->toString();
        auto document = std::make_shared<OfficeDocument>(state_->session, path, secret);
        state_->documents.push_back(document);
        return Variant(std::make_shared<DocumentObject>(state_, document));
      }
      if (member == "Count" && kind == CallKind::Get) {
        return Variant(static_cast<int32_t>(state_->documents.size()));
      }
      UnknownMember("Documents", member, kind);
    });
  }

 private:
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

Variant OfficeApplication::Invoke(const std::string& member, CallKind kind, CallArgs&) {
  return Wrap(member, [&]() -> Variant {
    // Always hidden; documents are always opened with macro execution off and no dialog
    // ever shown, so these puts change nothing and the gets say so.
    if (kind == CallKind::Put &&
        (member == "Visible" || member == "AutomationSecurity" || member == "DisplayAlerts")) {
      return Variant();
    }
    if (kind == CallKind::Get) {
      if (member == "Documents") return Variant(std::make_shared<DocumentsObject>(state_));
      if (member == "ActiveDocument") {
        return Variant(std::make_shared<DocumentObject>(state_, state_->Active(member)));
      }
      if (member == "Selection") return Variant(std::make_shared<SelectionObject>(state_));
      if (member == "Visible") return Variant::Boolean(false);
      if (member == "AutomationSecurity") return Variant(int32_t{3});  // ForceDisable
      if (member == "DisplayAlerts") return Variant(int32_t{0});       // wdAlertsNone
    }
    if (kind == CallKind::Method && member == "Quit") {
      state_->Quit();
      return Variant();
    }
    UnknownMember("Application", member, kind);
  });
}

}  // namespace plenwick::office
