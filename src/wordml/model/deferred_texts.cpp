#include "wordml/model/deferred_texts.h"

#include "wordml/model/story.h"

namespace plenwick::wordml {

void DeferredTexts::Adopt(const pugi::xml_node& t, std::u32string_view text) {
  texts_.try_emplace(t.internal_object(), Text{t, text, {}, false});
}

DeferredTexts::Text& DeferredTexts::Of(const pugi::xml_node& t) {
  auto it = texts_.find(t.internal_object());
  if (it != texts_.end()) return it->second;
  kept_.push_back(Utf8To32(t.text().get()));
  return texts_.emplace(t.internal_object(), Text{t, kept_.back(), {}, false}).first->second;
}

size_t DeferredTexts::Length(const pugi::xml_node& t) {
  const Text& text = Of(t);
  return text.front.size() + text.back.size();
}

void DeferredTexts::MoveTail(const pugi::xml_node& t, size_t at, const pugi::xml_node& to) {
  Text& from = Of(t);
  Text tail{to, {}, {}, true};
  if (at <= from.front.size()) {
    // Matches are undone from the last: the cut falls in the unchanged characters.
    tail.front = from.front.substr(at);
    tail.back = std::move(from.back);
    from.back.clear();
    from.front = from.front.substr(0, at);
  } else {
    const auto cut = from.back.begin() + static_cast<std::ptrdiff_t>(at - from.front.size());
    tail.back.assign(cut, from.back.end());
    from.back.erase(cut, from.back.end());
  }
  from.changed = true;
  texts_.insert_or_assign(to.internal_object(), std::move(tail));
}

void DeferredTexts::Set(const pugi::xml_node& t, std::u32string_view text) {
  // Replacements are mostly the same characters again: keep one copy of them.
  if (kept_.empty() || kept_.back() != text) kept_.emplace_back(text);
  texts_.insert_or_assign(t.internal_object(), Text{t, kept_.back(), {}, true});
}

void DeferredTexts::Append(const pugi::xml_node& t, const pugi::xml_node& from) {
  Text& to = Of(t);
  Text& more = Of(from);
  // The longer of the two deques stays; the other's characters move onto it.
  if (to.back.size() >= more.back.size()) {
    to.back.insert(to.back.end(), more.front.begin(), more.front.end());
    to.back.insert(to.back.end(), more.back.begin(), more.back.end());
  } else {
    std::deque<char32_t> back = std::move(more.back);
    back.insert(back.begin(), more.front.begin(), more.front.end());
    back.insert(back.begin(), to.back.begin(), to.back.end());
    to.back = std::move(back);
  }
  to.changed = true;
  Forget(from);
}

void DeferredTexts::Flush() {
  for (auto& [key, text] : texts_) {
    if (!text.changed) continue;
    std::u32string all(text.front);
    all.append(text.back.begin(), text.back.end());
    text.node.text().set(Utf32To8(all).c_str());
    text.changed = false;
  }
}

}  // namespace plenwick::wordml
