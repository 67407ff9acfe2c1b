#include "wordml/model/replace_all.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "wordml/model/deferred_texts.h"
#include "wordml/model/run_properties.h"
#include "wordml/model/story.h"

namespace plenwick::wordml {

namespace {

constexpr const char* kSplitMarker = "plenwick-paragraph-split";

bool IsContent(const WmlNames& w, const pugi::xml_node& c) {
  return c.type() == pugi::node_element && !w.Is(c, "rPr");
}

// A new w:t after `after`; its text is kept in `texts`.
pugi::xml_node NewText(const WmlNames& w, pugi::xml_node run, pugi::xml_node after) {
  pugi::xml_node t = run.insert_child_after(w.Name("t").c_str(), after);
  t.append_attribute("xml:space") = "preserve";
  return t;
}

void PreserveSpace(pugi::xml_node t) {
  if (!t.attribute("xml:space")) t.append_attribute("xml:space") = "preserve";
}

// Leaves in `t` only the characters [lo, hi) of its text, moving the rest into new w:t
// siblings; returns the element holding [lo, hi). The left part keeps the original element
// so that what precedes stays where earlier matches expect it.
pugi::xml_node SplitText(const WmlNames& w, DeferredTexts& texts, pugi::xml_node t, size_t lo,
                         size_t hi) {
  const size_t size = texts.Length(t);
  pugi::xml_node run = t.parent();
  if (hi < size) texts.MoveTail(t, hi, NewText(w, run, t));
  if (lo > 0) {
    PreserveSpace(t);
    const pugi::xml_node middle = NewText(w, run, t);
    texts.MoveTail(t, lo, middle);
    return middle;
  }
  if (hi < size) PreserveSpace(t);
  return t;
}

// Writes the replacement characters into `run` before `before` (or at its end).
std::vector<pugi::xml_node> InsertPieces(const WmlNames& w, DeferredTexts& texts, pugi::xml_node run,
                                         pugi::xml_node before, std::u32string_view chars) {
  std::vector<pugi::xml_node> inserted;
  auto add = [&](const char* local) {
    const std::string name = local == kSplitMarker ? local : w.Name(local);
    pugi::xml_node n = before ? run.insert_child_before(name.c_str(), before)
                              : run.append_child(name.c_str());
    inserted.push_back(n);
    return n;
  };
  std::u32string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    pugi::xml_node t = add("t");
    t.append_attribute("xml:space") = "preserve";
    texts.Set(t, pending);
    pending.clear();
  };
  for (char32_t c : chars) {
    const char* element = nullptr;
    const char* breakType = nullptr;
    switch (c) {
      case U'\t': element = "tab"; break;
      case kLineBreak: element = "br"; break;
      case kPageBreak: element = "br"; breakType = "page"; break;
      case kColumnBreak: element = "br"; breakType = "column"; break;
      case kNonBreakingHyphen: element = "noBreakHyphen"; break;
      case kOptionalHyphen: element = "softHyphen"; break;
      case kParagraphMark: element = kSplitMarker; break;
      default: pending.push_back(c); continue;
    }
    flush();
    pugi::xml_node n = add(element);
    if (breakType) n.append_attribute(w.Name("type").c_str()) = breakType;
  }
  flush();
  return inserted;
}

void CopyAttributes(pugi::xml_node to, const pugi::xml_node& from) {
  for (pugi::xml_attribute a : from.attributes()) {
    const std::string_view name = a.name();
    // Paragraph identifiers must stay unique.
    if (name.size() > 7 && (name.substr(name.size() - 7) == ":paraId" ||
                            name.substr(name.size() - 7) == ":textId")) {
      continue;
    }
    to.append_attribute(a.name()) = a.value();
  }
}

// A run holding the mark's formatting, appended at the end of paragraph `p`.
pugi::xml_node RunWithMarkFormat(const WmlNames& w, pugi::xml_node p) {
  pugi::xml_node run = p.append_child(w.Name("r").c_str());
  const pugi::xml_node markRpr = w.Child(w.Child(p, "pPr"), "rPr");
  if (markRpr) {
    pugi::xml_node rPr = run.append_copy(markRpr);
    // Revision marks of a paragraph mark have no meaning on a run.
    for (const char* local : {"ins", "del", "moveFrom", "moveTo", "rPrChange"}) {
      RemoveRprChild(w, rPr, local);
    }
  }
  return run;
}

// Moves `first`..`last` (children of one run) into a run of their own, so that formatting
// can be set on exactly them. Returns that run.
pugi::xml_node IsolateRun(const WmlNames& w, pugi::xml_node first, pugi::xml_node last) {
  pugi::xml_node run = first.parent();
  const pugi::xml_node rPr = w.Child(run, "rPr");
  auto newRun = [&](bool beforeRun) {
    pugi::xml_node r = beforeRun ? run.parent().insert_child_before(run.name(), run)
                                 : run.parent().insert_child_after(run.name(), run);
    CopyAttributes(r, run);
    if (rPr) r.append_copy(rPr);
    return r;
  };
  bool leading = false;
  for (pugi::xml_node c = run.first_child(); c && c != first; c = c.next_sibling()) {
    leading = leading || IsContent(w, c);
  }
  if (leading) {
    pugi::xml_node before = newRun(true);
    while (run.first_child() != first) {
      pugi::xml_node c = run.first_child();
      if (c == rPr) c = c.next_sibling();
      if (c == first) break;
      before.append_move(c);
    }
  }
  if (last.next_sibling()) {
    pugi::xml_node after = newRun(false);
    while (pugi::xml_node c = last.next_sibling()) after.append_move(c);
  }
  return run;
}

void RemoveIfEmptyRun(const WmlNames& w, pugi::xml_node run) {
  if (!w.Is(run, "r")) return;
  for (pugi::xml_node c = run.first_child(); c; c = c.next_sibling()) {
    if (IsContent(w, c)) return;
  }
  run.parent().remove_child(run);
}

// The paragraph element after `p`, or none.
pugi::xml_node NextParagraph(const WmlNames& w, pugi::xml_node p) {
  pugi::xml_node next = p.next_sibling();
  while (next && next.type() != pugi::node_element) next = next.next_sibling();
  return next && w.Is(next, "p") ? next : pugi::xml_node();
}

// Deleting the mark of `p` joins it with the paragraph after it; the joined paragraph
// keeps the formatting of the mark that remains, the later one.
void MergeWithNext(const WmlNames& w, StyleContexts& contexts, pugi::xml_node p) {
  pugi::xml_node next = NextParagraph(w, p);
  if (!next) return;
  contexts.Forget(p);
  contexts.Forget(next);
  if (pugi::xml_node pPr = w.Child(p, "pPr")) p.remove_child(pPr);
  if (pugi::xml_node nextPpr = w.Child(next, "pPr")) p.prepend_move(nextPpr);
  while (pugi::xml_node c = next.first_child()) {
    if (w.Is(c, "pPr")) {
      next.remove_child(c);
      continue;
    }
    p.append_move(c);
  }
  next.parent().remove_child(next);
}

// MergeWithNext for paragraphs that hold at most one w:pPr each, with the same result but
// moving the content of `p` into the next paragraph instead: joining many marks from the
// last one back then moves each paragraph once rather than the growing joined one every
// time. `joined` holds the paragraphs this made, whose w:pPr (if any) is their first child.
void MergeIntoNext(const WmlNames& w, StyleContexts& contexts,
                   std::unordered_set<const pugi::xml_node_struct*>& joined, pugi::xml_node p) {
  pugi::xml_node next = NextParagraph(w, p);
  if (!next) return;
  contexts.Forget(p);
  contexts.Forget(next);
  const pugi::xml_node pPr = w.Child(p, "pPr");
  pugi::xml_node nextPpr;
  if (joined.count(next.internal_object()) != 0) {
    if (w.Is(next.first_child(), "pPr")) nextPpr = next.first_child();
  } else {
    nextPpr = w.Child(next, "pPr");
    if (nextPpr) next.prepend_move(nextPpr);
  }
  const pugi::xml_node before = nextPpr ? nextPpr.next_sibling() : next.first_child();
  while (pugi::xml_node c = p.first_child()) {
    if (c == pPr) {
      p.remove_child(c);
      continue;
    }
    if (before) next.insert_move_before(c, before);
    else next.append_move(c);
  }
  // What stood between the two paragraphs (comments, say) comes after the joined one.
  pugi::xml_node after = next;
  while (p.next_sibling() != next) after = next.parent().insert_move_after(p.next_sibling(), after);
  // The joined paragraph is the earlier one, with its identifiers.
  while (next.first_attribute()) next.remove_attribute(next.first_attribute());
  for (pugi::xml_attribute a : p.attributes()) next.append_attribute(a.name()) = a.value();
  joined.erase(p.internal_object());
  p.parent().remove_child(p);
  joined.insert(next.internal_object());
}

// Ends a paragraph where `marker` stands: everything before it moves to a new paragraph
// inserted before, with the same paragraph formatting (but no section break).
void SplitParagraphAt(const WmlNames& w, pugi::xml_node marker) {
  pugi::xml_node child = marker;
  pugi::xml_node parent = marker.parent();
  while (parent && !w.Is(parent, "p")) {
    pugi::xml_node clone = parent.parent().insert_child_before(parent.name(), parent);
    CopyAttributes(clone, parent);
    pugi::xml_node props;
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
      const std::string_view local = LocalName(c);
      if (local.size() > 2 && local.substr(local.size() - 2) == "Pr") props = c;
    }
    if (props) clone.append_copy(props);
    while (parent.first_child() != child) {
      pugi::xml_node c = parent.first_child();
      if (c == props) c = c.next_sibling();
      if (c == child) break;
      clone.append_move(c);
    }
    child = parent;
    parent = parent.parent();
  }
  if (!parent) return;
  pugi::xml_node q = parent.parent().insert_child_before(parent.name(), parent);
  CopyAttributes(q, parent);
  if (pugi::xml_node pPr = w.Child(parent, "pPr")) {
    pugi::xml_node copy = q.append_copy(pPr);
    while (pugi::xml_node s = w.Child(copy, "sectPr")) copy.remove_child(s);
  }
  for (pugi::xml_node c = parent.first_child(); c && c != child;) {
    pugi::xml_node next = c.next_sibling();
    if (!w.Is(c, "pPr")) q.append_move(c);
    c = next;
  }
  marker.parent().remove_child(marker);
}

// Joins the w:t elements that follow `t` in its run into it, as Word writes one text per
// run. `t` itself stays, so that earlier characters keep their element.
void JoinTextsFrom(const WmlNames& w, DeferredTexts& texts, pugi::xml_node t) {
  if (!t || !w.Is(t, "t")) return;
  bool changed = false;
  while (pugi::xml_node next = t.next_sibling()) {
    if (!w.Is(next, "t")) break;
    texts.Append(t, next);
    t.parent().remove_child(next);
    changed = true;
  }
  if (changed) PreserveSpace(t);
}

class Replacer {
 public:
  Replacer(const WmlNames& w, const ReplaceRequest& request, const StylesProvider& styles)
      : w_(w), request_(request), styles_(styles) {
    if (request.wildcards) {
      pieces_ = search::ParseWildcardReplacement(request.replaceText, request.wildcards->groups());
      CheckStorable(pieces_);
    } else {
      replacement_ = ParseReplacement(request.replaceText);
    }
    findFormat_ = request.format && request.find.any();
    replaceFormat_ = request.format && request.replacement.any();
    const bool noText = request.wildcards ? pieces_.empty() : replacement_.chars.empty();
    keepText_ = noText && replaceFormat_;
  }

  // `pattern` when searching without wildcards, else the request's finder.
  int Run(pugi::xml_node root, const FindPattern* pattern) {
    const Story story = ReadStory(w_, root);
    std::vector<signed char> formatOk(story.atoms.size(), -1);
    pugi::xml_node lastHolder;
    bool lastOk = false;
    auto acceptable = [&](size_t s, size_t e) {
      for (uint32_t k = AtomAt(story, s); k <= AtomAt(story, e - 1); ++k) {
        const Atom& a = story.atoms[k];
        if (a.kind == AtomKind::ParagraphMark && a.fixed && !keepText_) return false;
        if (!findFormat_) continue;
        if (formatOk[k] < 0) {
          // The atoms of one run share its formatting: it is resolved once per run.
          const pugi::xml_node holder = a.kind == AtomKind::ParagraphMark ? a.node : a.node.parent();
          if (holder != lastHolder) {
            lastOk = request_.find.Matches(EffectiveFormat(w_, holder, styles_(), contexts_));
            lastHolder = holder;
          }
          formatOk[k] = lastOk ? 1 : 0;
        }
        if (!formatOk[k]) return false;
      }
      return true;
    };

    // Where each match starts; a match's end is found again when it is replaced, so a story
    // of a million matches needs no list of them.
    std::vector<bool> starts(pattern ? story.text.size() : 0);
    int count = 0;
    const std::u32string_view text = story.text;
    if (!pattern) {
      const search::WildcardSubject subject(text);
      std::vector<search::WildcardMatch> matches;
      for (size_t i = 0; i < text.size();) {
        const auto m = request_.wildcards->Find(subject, i);
        if (!m) break;
        if (acceptable(m->start, m->end)) {
          matches.push_back(*m);
          i = m->end;
        } else {
          i = m->start + 1;
        }
      }
      if (request_.dryRun) return static_cast<int>(matches.size());
      for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        Apply(story, it->start, it->end, &*it);
      }
      texts_.Flush();
      return static_cast<int>(matches.size());
    }
    for (size_t i = 0; i < text.size();) {
      const size_t e = pattern->MatchAt(text, i, request_.options);
      if (e != std::u32string_view::npos && e > i && acceptable(i, e)) {
        starts[i] = true;
        ++count;
        i = e;
      } else {
        ++i;
      }
    }
    if (request_.dryRun) return count;
    // From the last match back: every change then lies after what is still to be done.
    for (size_t i = text.size(); i-- > 0;) {
      if (starts[i]) Apply(story, i, pattern->MatchAt(text, i, request_.options), nullptr);
    }
    texts_.Flush();
    return count;
  }

 private:
  // Whether no paragraph of the story holds more than one w:pPr (as the schema has it);
  // paragraphs made while replacing keep that.
  bool SingleParagraphProperties(const Story& story) {
    if (singlePpr_ < 0) {
      singlePpr_ = 1;
      for (const Atom& a : story.atoms) {
        if (a.kind != AtomKind::ParagraphMark) continue;
        int count = 0;
        for (pugi::xml_node c = a.node.first_child(); c; c = c.next_sibling()) count += w_.Is(c, "pPr");
        if (count > 1) singlePpr_ = 0;
      }
    }
    return singlePpr_ == 1;
  }

  // The atom holding character `i` of the story; every character belongs to one.
  static uint32_t AtomAt(const Story& story, size_t i) {
    const auto after = std::upper_bound(story.atoms.begin(), story.atoms.end(), i,
                                        [](size_t v, const Atom& a) { return v < a.start; });
    return static_cast<uint32_t>(after - story.atoms.begin() - 1);
  }

  // Characters a wildcard replacement may carry (see ParseReplacement for plain ones).
  static void CheckStorable(const std::vector<search::WildcardReplacementPiece>& pieces) {
    for (const auto& piece : pieces) {
      for (char32_t c : piece.text) {
        const bool mark = c == U'\t' || c == kLineBreak || c == kPageBreak || c == kParagraphMark ||
                          c == kColumnBreak || c == kNonBreakingHyphen || c == kOptionalHyphen;
        if ((c < 0x20 && !mark) || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF) {
          throw PatternError("The Replace With text holds the character " + std::to_string(c) +
                             ", which a document cannot contain");
        }
      }
    }
  }

  // The replacement for a wildcard match: text, groups and the found text.
  std::u32string WildcardChars(const Story& story, const search::WildcardMatch& m) const {
    const std::u32string_view text = story.text;
    std::u32string chars;
    for (const auto& piece : pieces_) {
      switch (piece.kind) {
        case search::WildcardReplacementPiece::Text: chars += piece.text; break;
        case search::WildcardReplacementPiece::FoundText:
          chars += text.substr(m.start, m.end - m.start);
          break;
        case search::WildcardReplacementPiece::Group: {
          const auto [b, e] = m.groups[static_cast<size_t>(piece.group)];
          if (b != std::u32string_view::npos) chars += text.substr(b, e - b);
          break;
        }
      }
    }
    return chars;
  }

  void Apply(const Story& story, size_t s, size_t e, const search::WildcardMatch* wild) {
    std::vector<pugi::xml_node>& nodes = nodes_;
    nodes.clear();
    for (uint32_t k = AtomAt(story, e - 1) + 1; k-- > AtomAt(story, s);) {
      const Atom& a = story.atoms[k];
      if (a.kind == AtomKind::Text) {
        const size_t lo = (s > a.start ? s : a.start) - a.start;
        const size_t hi = (e < a.start + a.length ? e : a.start + a.length) - a.start;
        texts_.Adopt(a.node, std::u32string_view(story.text).substr(a.start, a.length));
        nodes.push_back(SplitText(w_, texts_, a.node, lo, hi));
      } else {
        nodes.push_back(a.node);
      }
    }
    std::reverse(nodes.begin(), nodes.end());
    if (keepText_) {
      FormatFound(nodes);
      return;
    }
    const std::u32string_view found = std::u32string_view(story.text).substr(s, e - s);
    std::u32string chars = wild ? WildcardChars(story, *wild) : replacement_.chars;
    // Wildcard matching is case-sensitive: the replacement goes in as typed.
    if (!wild && !request_.options.matchCase) chars = AdaptCase(std::move(chars), found);
    if (!wild && replacement_.hasFoundText) {
      std::u32string expanded;
      for (char32_t c : chars) {
        if (c == kFoundTextMarker) expanded.append(found);
        else expanded.push_back(c);
      }
      chars = std::move(expanded);
    }

    // The replacement takes the formatting of the first character found.
    const pugi::xml_node first = nodes.front();
    std::vector<pugi::xml_node> inserted;
    if (!chars.empty()) {
      if (w_.Is(first, "p")) {
        inserted = InsertPieces(w_, texts_, RunWithMarkFormat(w_, first), pugi::xml_node(), chars);
      } else {
        inserted = InsertPieces(w_, texts_, first.parent(), first, chars);
      }
    }
    // Where the texts of the run are joined again afterwards: the text before the match,
    // which keeps its element, or else the first text inserted.
    pugi::xml_node joinAt;
    if (!w_.Is(first, "p")) {
      const pugi::xml_node start = inserted.empty() ? first : inserted.front();
      const pugi::xml_node prev = start.previous_sibling();
      if (prev && w_.Is(prev, "t")) joinAt = prev;
      else if (!inserted.empty()) joinAt = inserted.front();
    }
    // Joining texts below removes inserted text elements: remember the paragraph splits
    // now, while every inserted node is still alive.
    std::vector<pugi::xml_node> splits;
    for (pugi::xml_node n : inserted) {
      if (std::string_view(n.name()) == kSplitMarker) splits.push_back(n);
    }
    std::vector<pugi::xml_node> marks;
    for (pugi::xml_node n : nodes) {
      if (w_.Is(n, "p")) {
        marks.push_back(n);
        continue;
      }
      pugi::xml_node run = n.parent();
      texts_.Forget(n);
      run.remove_child(n);
      RemoveIfEmptyRun(w_, run);
    }
    for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
      if (SingleParagraphProperties(story)) MergeIntoNext(w_, contexts_, joined_, *it);
      else MergeWithNext(w_, contexts_, *it);
    }
    if (!replaceFormat_) JoinTextsFrom(w_, texts_, joinAt);
    if (!inserted.empty() && replaceFormat_) {
      pugi::xml_node run = IsolateRun(w_, inserted.front(), inserted.back());
      ApplyFormat(w_, run, request_.replacement, styles_(), contexts_);
    }
    for (pugi::xml_node n : splits) SplitParagraphAt(w_, n);
  }

  // Empty replacement text with replacement formatting: the found text stays and takes
  // the formatting.
  void FormatFound(const std::vector<pugi::xml_node>& nodes) {
    size_t i = 0;
    while (i < nodes.size()) {
      if (w_.Is(nodes[i], "p")) {
        ApplyFormat(w_, nodes[i++], request_.replacement, styles_(), contexts_);
        continue;
      }
      size_t j = i;
      while (j + 1 < nodes.size() && nodes[j + 1].parent() == nodes[i].parent()) ++j;
      const pugi::xml_node run = IsolateRun(w_, nodes[i], nodes[j]);
      ApplyFormat(w_, run, request_.replacement, styles_(), contexts_);
      i = j + 1;
    }
  }

  const WmlNames& w_;
  const ReplaceRequest& request_;
  const StylesProvider& styles_;
  ReplacementText replacement_;
  std::vector<search::WildcardReplacementPiece> pieces_;  // with wildcards
  bool findFormat_ = false, replaceFormat_ = false, keepText_ = false;
  DeferredTexts texts_;
  StyleContexts contexts_;
  std::vector<pugi::xml_node> nodes_;  // the elements of the match being replaced
  int singlePpr_ = -1;                 // SingleParagraphProperties, once known
  std::unordered_set<const pugi::xml_node_struct*> joined_;  // see MergeIntoNext
};

int FormatOnly(const WmlNames& w, pugi::xml_node root, const ReplaceRequest& request,
               const StyleSheet& styles) {
  // Each matching run or paragraph mark is one stretch of the hits; formatting is
  // uniform inside a run, so no run needs splitting.
  StyleContexts contexts;
  std::vector<pugi::xml_node> hits;
  for (pugi::xml_node run : StoryRuns(w, root)) {
    if (request.find.Matches(EffectiveFormat(w, run, styles, contexts))) hits.push_back(run);
  }
  for (pugi::xml_node p : StoryParagraphs(w, root)) {
    if (request.find.Matches(EffectiveFormat(w, p, styles, contexts))) hits.push_back(p);
  }
  if (request.replacement.any() && !request.dryRun) {
    for (pugi::xml_node n : hits) ApplyFormat(w, n, request.replacement, styles, contexts);
  }
  return static_cast<int>(hits.size());
}

}  // namespace

int ReplaceAll(const WmlNames& w, pugi::xml_node root, const ReplaceRequest& request,
               const StylesProvider& styles) {
  if (request.wildcards) {
    Replacer replacer(w, request, styles);
    return replacer.Run(root, nullptr);
  }
  const FindPattern pattern(request.findText);
  if (pattern.empty()) {
    // Without a text, only formatting can be looked for.
    if (!request.format || !request.find.any()) return 0;
    if (!ParseReplacement(request.replaceText).chars.empty()) {
      throw PatternError("Replacing formatting found without a Find What text by new text is "
                         "not supported by the built-in engine");
    }
    return FormatOnly(w, root, request, styles());
  }
  Replacer replacer(w, request, styles);
  return replacer.Run(root, &pattern);
}

}  // namespace plenwick::wordml
