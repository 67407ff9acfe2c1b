// Document.StoryRanges and the story ranges it holds: For Each gives the first range of
// each story type the document has, NextStoryRange the ones after it, and each range's
// Find replaces within that story only.

#include "wordml/document/document_stories.h"
#include "wordml/model/story.h"
#include "wordml/surface/surface_object.h"
#include "wordml/surface/word_objects.h"

namespace plenwick::wordml {

namespace {

constexpr uint32_t kNoSuchMember = 0x800A1745u;  // Word's error 5941

class StoryRangeObject : public SurfaceObject {
 public:
  StoryRangeObject(std::shared_ptr<Session> session, StoryScope scope)
      : session_(std::move(session)), scope_(std::move(scope)) {}

 protected:
  const char* TypeName() const override { return "Range"; }
  bool Handle(std::string_view name, CallKind kind, const MemberArgs&, Variant& result) override {
    if (kind == CallKind::Put) return false;
    if (name == "find") {
      result = MakeFind(session_, scope_);
    } else if (name == "storytype") {
      result = Variant(static_cast<int32_t>(scope_.type));
    } else if (name == "nextstoryrange") {
      WordDocument& doc = scope_.document->Get("NextStoryRange");
      if (scope_.index + 1 < StoryChain(doc, scope_.type).size()) {
        result = Variant(std::make_shared<StoryRangeObject>(
            session_, StoryScope{scope_.document, scope_.type, scope_.index + 1}));
      }
      // Otherwise Nothing: the variant stays empty.
    } else if (name == "text") {
      WordDocument& doc = scope_.document->Get("Text");
      const auto chain = StoryChain(doc, scope_.type);
      std::u32string text;
      if (scope_.index < chain.size()) {
        for (const StoryRoot& root : chain[scope_.index]) text += ReadStory(*root.names, root.node).text;
      }
      result = Variant(Utf32To8(text));
    } else {
      return false;
    }
    return true;
  }

 private:
  std::shared_ptr<Session> session_;
  StoryScope scope_;
};

class StoryRangesObject : public SurfaceObject {
 public:
  StoryRangesObject(std::shared_ptr<Session> session, std::shared_ptr<OpenDocument> document)
      : session_(std::move(session)), document_(std::move(document)) {}

  std::vector<Variant> Enumerate() override {
    WordDocument& doc = document_->Get("_NewEnum");
    std::vector<Variant> ranges;
    for (int type = wdMainTextStory; type <= kLastStoryType; ++type) {
      if (!StoryChain(doc, type).empty()) ranges.push_back(Range(type));
    }
    return ranges;
  }

 protected:
  const char* TypeName() const override { return "StoryRanges"; }
  bool Handle(std::string_view name, CallKind kind, const MemberArgs& args,
              Variant& result) override {
    if (kind == CallKind::Put) return false;
    WordDocument& doc = document_->Get(std::string(name));
    if (name == "count") {
      int32_t count = 0;
      for (int type = wdMainTextStory; type <= kLastStoryType; ++type) {
        if (!StoryChain(doc, type).empty()) ++count;
      }
      result = Variant(count);
    } else if (name == "item") {
      const int32_t type = args.Required(0, "Index").toInt32();
      if (type < wdMainTextStory || type > kLastStoryType || StoryChain(doc, type).empty()) {
        throw automation::AutomationError("Item", "The requested member of the collection does not exist.",
                                          kNoSuchMember);
      }
      result = Range(type);
    } else {
      return false;
    }
    return true;
  }

 private:
  Variant Range(int type) {
    return Variant(std::make_shared<StoryRangeObject>(session_, StoryScope{document_, type, 0}));
  }

  std::shared_ptr<Session> session_;
  std::shared_ptr<OpenDocument> document_;
};

}  // namespace

Variant MakeStoryRanges(std::shared_ptr<Session> session, std::shared_ptr<OpenDocument> document) {
  return Variant(std::make_shared<StoryRangesObject>(std::move(session), std::move(document)));
}

}  // namespace plenwick::wordml
