#include "wordml/document/document_stories.h"

#include <algorithm>
#include <string_view>

#include "wordml/model/story.h"
#include "wordml/model/tree_walk.h"

namespace plenwick::wordml {

namespace {

// The relationship id of a header or footer reference (r:id, whatever the prefix).
std::string ReferenceId(const pugi::xml_node& reference) {
  for (pugi::xml_attribute a : reference.attributes()) {
    const std::string_view name = a.name();
    const size_t colon = name.find(':');
    if (colon != std::string_view::npos && name.substr(colon + 1) == "id") return a.value();
  }
  return {};
}

// The header or footer parts of one kind that the sections use, in section order, each once.
std::vector<StoryPart*> HeaderFooterParts(WordDocument& doc, const char* element, const char* kind) {
  const WmlNames& w = doc.names();
  std::vector<pugi::xml_node> sections;
  WalkTree(
      doc.Body(),
      [&](const pugi::xml_node& n) {
        if (n.type() != pugi::node_element) return false;
        if (w.Is(n, "sectPr")) {
          sections.push_back(n);
          return false;
        }
        const std::string_view local = LocalName(n);
        return local == "p" || local == "pPr";
      },
      [](const pugi::xml_node&) {});
  std::vector<StoryPart*> parts;
  for (const pugi::xml_node& section : sections) {
    for (pugi::xml_node ref = section.first_child(); ref; ref = ref.next_sibling()) {
      if (!w.Is(ref, element)) continue;
      if (std::string_view(w.Attr(ref, "type").as_string("default")) != kind) continue;
      StoryPart* part = doc.RelatedPart(ReferenceId(ref));
      if (part && std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
    }
  }
  return parts;
}

// The copies of a text box in the mc:Fallback of the alternate content whose mc:Choice
// holds it: the text box at the same position among the text boxes of the fallback.
std::vector<pugi::xml_node> FallbackCopies(const pugi::xml_node& textBox) {
  pugi::xml_node choice = textBox.parent();
  while (choice && LocalName(choice) != "Choice") choice = choice.parent();
  if (!choice || LocalName(choice.parent()) != "AlternateContent") return {};
  auto textBoxes = [](const pugi::xml_node& under) {
    std::vector<pugi::xml_node> found;
    WalkTree(
        under,
        [&](const pugi::xml_node& n) {
          if (n.type() != pugi::node_element) return false;
          if (LocalName(n) == "txbxContent") found.push_back(n);
          return true;
        },
        [](const pugi::xml_node&) {});
    return found;
  };
  const auto primary = textBoxes(choice);
  const auto index = std::find(primary.begin(), primary.end(), textBox) - primary.begin();
  std::vector<pugi::xml_node> copies;
  for (pugi::xml_node fallback = choice.next_sibling(); fallback; fallback = fallback.next_sibling()) {
    if (LocalName(fallback) != "Fallback") continue;
    const auto others = textBoxes(fallback);
    if (static_cast<size_t>(index) < others.size()) copies.push_back(others[static_cast<size_t>(index)]);
  }
  return copies;
}

// Every text box (primary copy) in the story at `root` and in the text boxes within them.
void CollectTextBoxes(const WmlNames& w, const pugi::xml_node& root,
                      std::vector<StoryRangeRoots>& chain) {
  std::vector<pugi::xml_node> pending = {root};
  std::vector<pugi::xml_node> boxes;
  while (!pending.empty()) {
    const pugi::xml_node next = pending.back();
    pending.pop_back();
    if (next != root) boxes.push_back(next);
    const Story story = ReadStory(w, next);
    pending.insert(pending.end(), story.textBoxes.rbegin(), story.textBoxes.rend());
  }
  for (const pugi::xml_node& box : boxes) {
    chain.push_back({StoryRoot{box, &w, FallbackCopies(box)}});
  }
}

StoryRangeRoots NoteRoots(WordDocument& doc, NoteKind kind) {
  StoryRangeRoots roots;
  for (const pugi::xml_node& note : doc.ReferencedNotes(kind)) {
    roots.push_back({note, &doc.NoteNames(kind), {}});
  }
  return roots;
}

StoryRangeRoots CommentRoots(WordDocument& doc) {
  StoryRangeRoots roots;
  StoryPart* part = doc.PartOfType("comments");
  if (!part) return roots;
  for (pugi::xml_node c = part->doc.document_element().first_child(); c; c = c.next_sibling()) {
    if (part->names.Is(c, "comment")) roots.push_back({c, &part->names, {}});
  }
  return roots;
}

struct HeaderFooterKind {
  int type;
  const char* element;
  const char* kind;
};
constexpr HeaderFooterKind kHeadersFooters[] = {
    {wdEvenPagesHeaderStory, "headerReference", "even"},
    {wdPrimaryHeaderStory, "headerReference", "default"},
    {wdEvenPagesFooterStory, "footerReference", "even"},
    {wdPrimaryFooterStory, "footerReference", "default"},
    {wdFirstPageHeaderStory, "headerReference", "first"},
    {wdFirstPageFooterStory, "footerReference", "first"},
};

}  // namespace

std::vector<StoryRangeRoots> StoryChain(WordDocument& doc, int type) {
  std::vector<StoryRangeRoots> chain;
  switch (type) {
    case wdMainTextStory: chain.push_back({StoryRoot{doc.Body(), &doc.names(), {}}}); break;
    case wdFootnotesStory:
    case wdEndnotesStory: {
      StoryRangeRoots roots = NoteRoots(doc, type == wdFootnotesStory ? NoteKind::Footnote : NoteKind::Endnote);
      if (!roots.empty()) chain.push_back(std::move(roots));
      break;
    }
    case wdCommentsStory: {
      StoryRangeRoots roots = CommentRoots(doc);
      if (!roots.empty()) chain.push_back(std::move(roots));
      break;
    }
    case wdTextFrameStory: {
      // Text boxes anchored anywhere: the main text, notes, comments, headers and footers.
      CollectTextBoxes(doc.names(), doc.Body(), chain);
      for (const int other : {int{wdFootnotesStory}, int{wdEndnotesStory}, int{wdCommentsStory}}) {
        for (const auto& range : StoryChain(doc, other)) {
          for (const StoryRoot& root : range) CollectTextBoxes(*root.names, root.node, chain);
        }
      }
      std::vector<StoryPart*> seen;
      for (const HeaderFooterKind& k : kHeadersFooters) {
        for (StoryPart* part : HeaderFooterParts(doc, k.element, k.kind)) {
          if (std::find(seen.begin(), seen.end(), part) != seen.end()) continue;
          seen.push_back(part);
          CollectTextBoxes(part->names, part->doc.document_element(), chain);
        }
      }
      break;
    }
    default: {
      // A part that sections use for two kinds is one story: it belongs to the kind that
      // comes first, so that no replace runs over it twice.
      std::vector<StoryPart*> earlier;
      for (const HeaderFooterKind& k : kHeadersFooters) {
        const auto parts = HeaderFooterParts(doc, k.element, k.kind);
        if (k.type != type) {
          if (k.type < type) earlier.insert(earlier.end(), parts.begin(), parts.end());
          continue;
        }
        for (StoryPart* part : parts) {
          if (std::find(earlier.begin(), earlier.end(), part) != earlier.end()) continue;
          chain.push_back({StoryRoot{part->doc.document_element(), &part->names, {}}});
        }
      }
      break;
    }
  }
  return chain;
}

}  // namespace plenwick::wordml
