// Selection.Find, its Replacement and their fonts: settings kept in the session and the
// Replace All that Execute runs over the active document's main story.

#include <cmath>

#include "wordml/document/document_stories.h"
#include "wordml/model/replace_all.h"
#include "wordml/surface/surface_object.h"
#include "wordml/surface/word_objects.h"

namespace plenwick::wordml {

namespace {

// A tri-state property put: wdUndefined clears it.
bool Undefined(const Variant& v) {
  return v.type() != automation::VarType::String && v.toDouble() == wdUndefined;
}

Variant Tri(const std::optional<bool>& v) {
  return v ? Variant::Boolean(*v) : Variant(static_cast<int32_t>(wdUndefined));
}

class FindFontObject : public SurfaceObject<FindFontObject> {
 public:
  FindFontObject(std::shared_ptr<Session> session, bool replacement)
      : session_(std::move(session)), replacement_(replacement) {}

 protected:
  const Table& Members() const override {
    // Bold and Italic: wdToggle, like wdUndefined, asks for neither.
    auto get = [](std::optional<bool> FontCriteria::*field) {
      return [field](Self& self) { return Tri(self.Criteria().*field); };
    };
    auto put = [](std::optional<bool> FontCriteria::*field) {
      return [field](Self& self, const Variant& value) {
        std::optional<bool>& p = self.Criteria().*field;
        if (Undefined(value) || value.toInt32() == wdToggle) p.reset();
        else p = value.toBool();
      };
    };
    static const Table table =
        Table("Font")
            .Property("Size", &Self::Size, &Self::PutSize)
            .Property(
                "Name", [](Self& self) { return Variant(self.Criteria().name.value_or("")); },
                [](Self& self, const Variant& value) {
                  const std::string n = value.toString();
                  if (n.empty()) self.Criteria().name.reset();
                  else self.Criteria().name = n;
                })
            .Property("Bold", get(&FontCriteria::bold), put(&FontCriteria::bold))
            .Property("Italic", get(&FontCriteria::italic), put(&FontCriteria::italic))
            .Property(
                "Underline",
                [](Self& self) {
                  const std::optional<int>& u = self.Criteria().underline;
                  return Variant(static_cast<int32_t>(u ? *u : wdUndefined));
                },
                [](Self& self, const Variant& value) {
                  if (Undefined(value)) self.Criteria().underline.reset();
                  else self.Criteria().underline = value.toInt32();
                });
    return table;
  }

 private:
  FontCriteria& Criteria() {
    return replacement_ ? session_->find.replacementFont : session_->find.font;
  }

  Variant Size() {
    const std::optional<int>& half = Criteria().halfPoints;
    return half ? Variant(*half / 2.0f) : Variant(static_cast<float>(wdUndefined));
  }

  void PutSize(const Variant& value) {
    std::optional<int>& halfPoints = Criteria().halfPoints;
    if (Undefined(value) || value.toDouble() == 0.0) {
      // A size of 0 asks for no particular size.
      halfPoints.reset();
      return;
    }
    const double half = std::round(value.toDouble() * 2.0);
    if (!std::isfinite(half) || half < 2.0 || half > 3276.0) {
      Fail("Size", "The number must be between 1 and 1638.");
    }
    halfPoints = static_cast<int>(half);
  }

  std::shared_ptr<Session> session_;
  bool replacement_;
};

// Selection.Find (of the main story, or of one story range) and its Replacement: the two
// sides share their text, highlight and font members.
class FindObject : public SurfaceObject<FindObject> {
 public:
  enum class Side { Find, Replacement };

  FindObject(std::shared_ptr<Session> session, Side side, std::optional<StoryScope> scope = {})
      : session_(std::move(session)), side_(side), scope_(std::move(scope)) {}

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
                  self.Font() = FontCriteria{};
                  return Variant();
                })
        .Property("Font",
                  [](Self& self) {
                    return Variant(std::make_shared<FindFontObject>(
                        self.session_, self.side_ == Side::Replacement));
                  })
        .Property(
            "Text", [](Self& self) { return Variant(self.Text()); },
            [](Self& self, const Variant& value) { self.Text() = value.toString(); })
        .Property(
            "Highlight", [](Self& self) { return Tri(self.Font().highlight); },
            [](Self& self, const Variant& value) {
              if (Undefined(value)) self.Font().highlight.reset();
              else self.Font().highlight = value.toBool();
            });
  }

  static Table FindTable() {
    Table table = SideTable("Find");
    struct Flag {
      const char* name;
      bool FindSettings::*field;
    };
    static const Flag kFlags[] = {
        {"Forward", &FindSettings::forward},
        {"Format", &FindSettings::format},
        {"MatchCase", &FindSettings::matchCase},
        {"MatchWholeWord", &FindSettings::matchWholeWord},
        {"MatchWildcards", &FindSettings::matchWildcards},
        {"MatchSoundsLike", &FindSettings::matchSoundsLike},
        {"MatchAllWordForms", &FindSettings::matchAllWordForms},
        {"MatchFuzzy", &FindSettings::matchFuzzy},
    };
    for (const Flag& flag : kFlags) {
      const auto field = flag.field;
      table.Property(
          flag.name, [field](Self& self) { return Variant::Boolean(self.session_->find.*field); },
          [field](Self& self, const Variant& value) {
            self.session_->find.*field = value.toBool();
          });
    }
    return table
        .Property(
            "Wrap",
            [](Self& self) { return Variant(static_cast<int32_t>(self.session_->find.wrap)); },
            [](Self& self, const Variant& value) { self.session_->find.wrap = value.toInt32(); })
        .Property("Replacement",
                  [](Self& self) {
                    return Variant(std::make_shared<FindObject>(self.session_, Side::Replacement));
                  })
        // The number of places found (or replaced) where Word answers a Boolean: non-zero
        // exactly when Word would answer true, and the batch run's change count.
        .Method("Execute", 15, [](Self& self, const MemberArgs& args) {
          return Variant(static_cast<int32_t>(self.Execute(args)));
        });
  }

  FontCriteria& Font() {
    return side_ == Side::Find ? session_->find.font : session_->find.replacementFont;
  }
  std::string& Text() {
    return side_ == Side::Find ? session_->find.text : session_->find.replacementText;
  }

  int Execute(const MemberArgs& args) {
    // Arguments given to Execute set the matching Find properties first.
    FindSettings& s = session_->find;
    auto flag = [&](size_t index, const char* name, bool& field) {
      if (const Variant* v = args.Find(index, name)) field = v->toBool();
    };
    if (const Variant* v = args.Find(0, "FindText")) s.text = v->toString();
    flag(1, "MatchCase", s.matchCase);
    flag(2, "MatchWholeWord", s.matchWholeWord);
    flag(3, "MatchWildcards", s.matchWildcards);
    flag(4, "MatchSoundsLike", s.matchSoundsLike);
    flag(5, "MatchAllWordForms", s.matchAllWordForms);
    flag(6, "Forward", s.forward);
    if (const Variant* v = args.Find(7, "Wrap")) s.wrap = v->toInt32();
    flag(8, "Format", s.format);
    if (const Variant* v = args.Find(9, "ReplaceWith")) s.replacementText = v->toString();
    const Variant* replaceArg = args.Find(10, "Replace");
    const int32_t replace = replaceArg ? replaceArg->toInt32() : wdReplaceNone;

    auto unsupported = [](const char* what) {
      Fail("Execute", std::string(what) + " is not supported by the built-in engine");
    };
    if (s.matchSoundsLike) unsupported("Find by sound (MatchSoundsLike)");
    if (s.matchAllWordForms) unsupported("Find of all word forms (MatchAllWordForms)");
    if (s.matchFuzzy) unsupported("Fuzzy find (MatchFuzzy)");
    if (replace == wdReplaceOne) unsupported("Replacing a single match (wdReplaceOne)");
    if (replace != wdReplaceNone && replace != wdReplaceAll) {
      Fail("Execute", "The Replace argument must be 0, 1 or 2");
    }

    const auto active = scope_ ? scope_->document : session_->documents.Active("Execute");
    WordDocument& doc = active->Get("Execute");
    ReplaceRequest request;
    request.findText = s.text;
    request.replaceText = s.replacementText;
    request.options.matchCase = s.matchCase;
    request.options.matchWholeWord = s.matchWholeWord;
    if (s.matchWildcards) {
      // Word ignores Match case and Whole words with wildcards: matching is case-sensitive.
      if (!s.wildcardFinder || s.wildcardFinderText != s.text) {
        s.wildcardFinder = std::make_shared<search::WildcardFinder>(s.text);
        s.wildcardFinderText = s.text;
      }
      request.wildcards = s.wildcardFinder;
      request.options = FindOptions{true, false};
      search::ParseWildcardReplacement(s.replacementText, s.wildcardFinder->groups());
    }
    request.format = s.format;
    request.find = s.font;
    request.replacement = s.replacementFont;
    request.dryRun = replace == wdReplaceNone;
    if (scope_) return ExecuteInStory(doc, request);
    // The whole main story is searched: the selection starts at the top of a freshly
    // opened document, and Replace All with wrapping covers everything from there.
    const int count = ReplaceAll(doc.names(), doc.Body(), request,
                                 [&doc]() -> const StyleSheet& { return doc.Styles(); });
    if (count > 0 && !request.dryRun) doc.MarkChanged();
    return count;
  }

  // Replace All within one story range: every root of it, and each root's copies the same
  // way (only the primary copy's matches count).
  int ExecuteInStory(WordDocument& doc, const ReplaceRequest& request) {
    // Reject texts the engine cannot honour before any story changes.
    if (!request.wildcards) {
      FindPattern pattern(request.findText);
      ParseReplacement(request.replaceText);
    }
    const auto chain = StoryChain(doc, scope_->type);
    if (scope_->index >= chain.size()) Fail("Execute", "The story range no longer exists");
    const StylesProvider styles = [&doc]() -> const StyleSheet& { return doc.Styles(); };
    int count = 0;
    for (const StoryRoot& root : chain[scope_->index]) {
      const int found = ReplaceAll(*root.names, root.node, request, styles);
      count += found;
      if (found > 0 && !request.dryRun) doc.MarkChangedAt(root.node);
      for (const pugi::xml_node& copy : root.copies) {
        if (ReplaceAll(*root.names, copy, request, styles) > 0 && !request.dryRun) {
          doc.MarkChangedAt(copy);
        }
      }
    }
    return count;
  }

  std::shared_ptr<Session> session_;
  Side side_;
  std::optional<StoryScope> scope_;
};

class SelectionObject : public SurfaceObject<SelectionObject> {
 public:
  explicit SelectionObject(std::shared_ptr<Session> session) : session_(std::move(session)) {}

 protected:
  const Table& Members() const override {
    static const Table table = Table("Selection").Property("Find", [](SelectionObject& self) {
      return MakeFind(self.session_);
    });
    return table;
  }

 private:
  std::shared_ptr<Session> session_;
};

}  // namespace

Variant MakeSelection(std::shared_ptr<Session> session) {
  return Variant(std::make_shared<SelectionObject>(std::move(session)));
}

Variant MakeFind(std::shared_ptr<Session> session) {
  return Variant(std::make_shared<FindObject>(std::move(session), FindObject::Side::Find));
}

Variant MakeFind(std::shared_ptr<Session> session, StoryScope scope) {
  return Variant(
      std::make_shared<FindObject>(std::move(session), FindObject::Side::Find, std::move(scope)));
}

}  // namespace plenwick::wordml
