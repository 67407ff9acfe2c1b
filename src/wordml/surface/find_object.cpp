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

class FindFontObject : public SurfaceObject {
 public:
  FindFontObject(std::shared_ptr<Session> session, bool replacement)
      : session_(std::move(session)), replacement_(replacement) {}

 protected:
  const char* TypeName() const override { return "Font"; }
  bool Handle(std::string_view name, CallKind kind, const MemberArgs& args,
              Variant& result) override {
    FontCriteria& f = replacement_ ? session_->find.replacementFont : session_->find.font;
    const bool put = kind == CallKind::Put;
    const Variant* value = put ? &args.PutValue() : nullptr;
    const bool clear = put && Undefined(*value);
    if (name == "size") {
      if (!put) {
        result = f.halfPoints ? Variant(*f.halfPoints / 2.0f) : Variant(static_cast<float>(wdUndefined));
      } else if (clear || value->toDouble() == 0.0) {
        // A size of 0 asks for no particular size.
        f.halfPoints.reset();
      } else {
        const double half = std::round(value->toDouble() * 2.0);
        if (!std::isfinite(half) || half < 2.0 || half > 3276.0) {
          Fail("Size", "The number must be between 1 and 1638.");
        }
        f.halfPoints = static_cast<int>(half);
      }
    } else if (name == "name") {
      if (!put) {
        result = Variant(f.name.value_or(""));
      } else {
        const std::string n = value->toString();
        if (n.empty()) f.name.reset();
        else f.name = n;
      }
    } else if (name == "bold" || name == "italic") {
      std::optional<bool>& p = name == "bold" ? f.bold : f.italic;
      if (!put) result = Tri(p);
      else if (clear || value->toInt32() == wdToggle) p.reset();
      else p = value->toBool();
    } else if (name == "underline") {
      if (!put) result = f.underline ? Variant(static_cast<int32_t>(*f.underline)) : Variant(static_cast<int32_t>(wdUndefined));
      else if (clear) f.underline.reset();
      else f.underline = value->toInt32();
    } else {
      return false;
    }
    return true;
  }

 private:
  std::shared_ptr<Session> session_;
  bool replacement_;
};

// The members Find and Replacement share.
bool HandleCommon(const std::shared_ptr<Session>& session, bool replacement,
                  std::string_view name, CallKind kind, const MemberArgs& args, Variant& result) {
  FindSettings& s = session->find;
  FontCriteria& font = replacement ? s.replacementFont : s.font;
  std::string& text = replacement ? s.replacementText : s.text;
  if (name == "clearformatting" && kind != CallKind::Put) {
    font = FontCriteria{};
    return true;
  }
  if (name == "font" && kind != CallKind::Put) {
    result = Variant(std::make_shared<FindFontObject>(session, replacement));
    return true;
  }
  if (name == "text") {
    if (kind == CallKind::Put) text = args.PutValue().toString();
    else result = Variant(text);
    return true;
  }
  if (name == "highlight") {
    if (kind != CallKind::Put) {
      result = Tri(font.highlight);
    } else {
      const Variant& v = args.PutValue();
      if (Undefined(v)) font.highlight.reset();
      else font.highlight = v.toBool();
    }
    return true;
  }
  return false;
}

class ReplacementObject : public SurfaceObject {
 public:
  explicit ReplacementObject(std::shared_ptr<Session> session) : session_(std::move(session)) {}

 protected:
  const char* TypeName() const override { return "Replacement"; }
  bool Handle(std::string_view name, CallKind kind, const MemberArgs& args,
              Variant& result) override {
    return HandleCommon(session_, true, name, kind, args, result);
  }

 private:
  std::shared_ptr<Session> session_;
};

class FindObject : public SurfaceObject {
 public:
  explicit FindObject(std::shared_ptr<Session> session) : session_(std::move(session)) {}
  FindObject(std::shared_ptr<Session> session, StoryScope scope)
      : session_(std::move(session)), scope_(std::move(scope)) {}

 protected:
  const char* TypeName() const override { return "Find"; }
  bool Handle(std::string_view name, CallKind kind, const MemberArgs& args,
              Variant& result) override {
    if (HandleCommon(session_, false, name, kind, args, result)) return true;
    FindSettings& s = session_->find;
    struct Flag {
      const char* name;
      bool FindSettings::*field;
    };
    static const Flag kFlags[] = {
        {"forward", &FindSettings::forward},
        {"format", &FindSettings::format},
        {"matchcase", &FindSettings::matchCase},
        {"matchwholeword", &FindSettings::matchWholeWord},
        {"matchwildcards", &FindSettings::matchWildcards},
        {"matchsoundslike", &FindSettings::matchSoundsLike},
        {"matchallwordforms", &FindSettings::matchAllWordForms},
        {"matchfuzzy", &FindSettings::matchFuzzy},
    };
    for (const Flag& flag : kFlags) {
      if (name != flag.name) continue;
      if (kind == CallKind::Put) s.*flag.field = args.PutValue().toBool();
      else result = Variant::Boolean(s.*flag.field);
      return true;
    }
    if (name == "wrap") {
      if (kind == CallKind::Put) s.wrap = args.PutValue().toInt32();
      else result = Variant(static_cast<int32_t>(s.wrap));
      return true;
    }
    if (kind == CallKind::Put) return false;
    if (name == "replacement") {
      result = Variant(std::make_shared<ReplacementObject>(session_));
      return true;
    }
    if (name == "execute") {
      // The number of places found (or replaced) where Word answers a Boolean: non-zero
      // exactly when Word would answer true, and the batch run's change count.
      result = Variant(static_cast<int32_t>(Execute(args)));
      return true;
    }
    return false;
  }

 private:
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
    if (s.matchWildcards) unsupported("Find with wildcards (MatchWildcards)");
    if (s.matchSoundsLike) unsupported("Find by sound (MatchSoundsLike)");
    if (s.matchAllWordForms) unsupported("Find of all word forms (MatchAllWordForms)");
    if (s.matchFuzzy) unsupported("Fuzzy find (MatchFuzzy)");
    if (replace == wdReplaceOne) unsupported("Replacing a single match (wdReplaceOne)");
    if (replace != wdReplaceNone && replace != wdReplaceAll) {
      Fail("Execute", "The Replace argument must be 0, 1 or 2");
    }

    const auto active = scope_ ? scope_->document : session_->Active("Execute");
    WordDocument& doc = active->Get("Execute");
    ReplaceRequest request;
    request.findText = s.text;
    request.replaceText = s.replacementText;
    request.options.matchCase = s.matchCase;
    request.options.matchWholeWord = s.matchWholeWord;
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
    FindPattern pattern(request.findText);
    ParseReplacement(request.replaceText);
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
  std::optional<StoryScope> scope_;
};

class SelectionObject : public SurfaceObject {
 public:
  explicit SelectionObject(std::shared_ptr<Session> session) : session_(std::move(session)) {}

 protected:
  const char* TypeName() const override { return "Selection"; }
  bool Handle(std::string_view name, CallKind kind, const MemberArgs&, Variant& result) override {
    if (name != "find" || kind == CallKind::Put) return false;
    result = MakeFind(session_);
    return true;
  }

 private:
  std::shared_ptr<Session> session_;
};

}  // namespace

Variant MakeSelection(std::shared_ptr<Session> session) {
  return Variant(std::make_shared<SelectionObject>(std::move(session)));
}

Variant MakeFind(std::shared_ptr<Session> session) {
  return Variant(std::make_shared<FindObject>(std::move(session)));
}

Variant MakeFind(std::shared_ptr<Session> session, StoryScope scope) {
  return Variant(std::make_shared<FindObject>(std::move(session), std::move(scope)));
}

}  // namespace plenwick::wordml
