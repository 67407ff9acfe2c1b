// Document.StoryRanges and the story ranges it holds: For Each gives the first range of
// each story type the document has, NextStoryRange the ones after it, and each range's
// Find replaces within that story only.

#include "wordml/document/document_stories.h"
#include "wordml/model/story.h"
#include "wordml/surface/surface_object.h"
#include "wordml/surface/word_objects.h"

namespace plenwick::wordml {

namespace {

class StoryRangeObject : public SurfaceObject<StoryRangeObject> {
 public:
  StoryRangeObject(std::shared_ptr<Session> session, StoryScope scope)
      : session_(std::move(session)), scope_(std::move(scope)) {}

 protected:
  const Table& Members() const override {
    static const Table table =
        Table("Range")
            .Property("Find", [](Self& self) { return MakeFind(self.session_, self.scope_); })
            .Property("StoryType",
                      [](Self& self) { return Variant(static_cast<int32_t>(self.scope_.type)); })
            .Property("NextStoryRange", &Self::NextStoryRange)
            .Property("Text", &Self::Text);
    return table;
  }

 private:
  Variant NextStoryRange() {
    WordDocument& doc = scope_.document->Get("NextStoryRange");
    if (scope_.index + 1 >= StoryChain(doc, scope_.type).size()) return Variant();  // Nothing
    return Variant(std::make_shared<StoryRangeObject>(
        session_, StoryScope{scope_.document, scope_.type, scope_.index + 1}));
  }

  Variant Text() {
    WordDocument& doc = scope_.document->Get("Text");
    const auto chain = StoryChain(doc, scope_.type);
    std::u32string text;
    if (scope_.index < chain.size()) {
      for (const StoryRoot& root : chain[scope_.index])
        text += ReadStory(*root.names, root.node).text;
    }
    return Variant(Utf32To8(text));
  }

  std::shared_ptr<Session> session_;
  StoryScope scope_;
};

class StoryRangesObject : public SurfaceObject<StoryRangesObject> {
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
  const Table& Members() const override {
    static const Table table =
        Table("StoryRanges")
            .Property("Count",
                      [](Self& self, const MemberArgs& args) {
                        WordDocument& doc = self.document_->Get(args.member());
                        int32_t count = 0;
                        for (int type = wdMainTextStory; type <= kLastStoryType; ++type) {
                          if (!StoryChain(doc, type).empty()) ++count;
                        }
                        return Variant(count);
                      })
            .Method("Item", 1, [](Self& self, const MemberArgs& args) {
              WordDocument& doc = self.document_->Get(args.member());
              const int32_t type = args.Required(0, "Index").toInt32();
              if (type < wdMainTextStory || type > kLastStoryType ||
                  StoryChain(doc, type).empty()) {
                throw automation::AutomationError(
                    "Item", "The requested member of the collection does not exist.",
                    automation::kNoSuchMember);
              }
              return self.Range(type);
            });
    return table;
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
