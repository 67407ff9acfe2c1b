#include "wordml/model/deferred_texts.h"

#include "util/utf8.h"
#include "wordml/model/story.h"

namespace plenwick::wordml {

namespace {

// The characters of an element as the tree holds them, in the UTF-8 this store writes.
std::string Normalised(const pugi::xml_node& t, size_t& length) {
  const std::u32string chars = Utf8To32(t.text().get());
  length = chars.size();
  return Utf32To8(chars);
}

}  // namespace

void DeferredTexts::Adopt(const pugi::xml_node& t, std::u32string_view text) {
  texts_.try_emplace(t.internal_object(), Text{t, text, nullptr, 0, false});
}

std::deque<char>& DeferredTexts::Back(Text& text) {
  if (!text.back) text.back = std::make_unique<std::deque<char>>();
  return *text.back;
}

DeferredTexts::Text& DeferredTexts::Of(const pugi::xml_node& t) {
  auto it = texts_.find(t.internal_object());
  if (it != texts_.end()) return it->second;
  Text text{t, {}, nullptr, 0, false};
  const std::string bytes = Normalised(t, text.backLength);
  Back(text).assign(bytes.begin(), bytes.end());
  return texts_.emplace(t.internal_object(), std::move(text)).first->second;
}

size_t DeferredTexts::Length(const pugi::xml_node& t) {
  const Text& text = Of(t);
  return text.front.size() + text.backLength;
}

void DeferredTexts::MoveTail(const pugi::xml_node& t, size_t at, const pugi::xml_node& to) {
  Text& from = Of(t);
  Text tail{to, {}, {}, 0, true};
  if (at <= from.front.size()) {
    // Matches are undone from the last: the cut falls in the unchanged characters.
    tail.front = from.front.substr(at);
    tail.back = std::move(from.back);
    tail.backLength = from.backLength;
    from.backLength = 0;
    from.front = from.front.substr(0, at);
  } else {
    std::deque<char>& back = Back(from);
    auto cut = back.begin();
    for (size_t n = at - from.front.size(); n > 0; --n) {
      do ++cut;
      while (cut != back.end() && util::IsContinuationByte(*cut));
    }
    Back(tail).assign(cut, back.end());
    tail.backLength = from.backLength - (at - from.front.size());
    back.erase(cut, back.end());
    from.backLength -= tail.backLength;
  }
  from.changed = true;
  texts_.insert_or_assign(to.internal_object(), std::move(tail));
}

void DeferredTexts::Set(const pugi::xml_node& t, std::u32string_view text) {
  Forget(t);
  t.text().set(Utf32To8(text).c_str());
}

void DeferredTexts::Append(const pugi::xml_node& t, const pugi::xml_node& from) {
  Text& to = Of(t);
  const auto known = texts_.find(from.internal_object());
  if (known == texts_.end()) {
    // Not read yet: its characters join without being kept on their own first.
    size_t length = 0;
    const std::string bytes = Normalised(from, length);
    std::deque<char>& back = Back(to);
    back.insert(back.end(), bytes.begin(), bytes.end());
    to.backLength += length;
    to.changed = true;
    return;
  }
  Text& more = known->second;
  const std::string moreFront = Utf32To8(more.front);
  // The longer of the two deques stays; the other's characters move onto it.
  if (BackBytes(to) >= BackBytes(more)) {
    std::deque<char>& back = Back(to);
    back.insert(back.end(), moreFront.begin(), moreFront.end());
    if (more.back) back.insert(back.end(), more.back->begin(), more.back->end());
  } else {
    std::deque<char>& back = Back(more);
    back.insert(back.begin(), moreFront.begin(), moreFront.end());
    if (to.back) back.insert(back.begin(), to.back->begin(), to.back->end());
    to.back = std::move(more.back);
  }
  to.backLength += more.front.size() + more.backLength;
  to.changed = true;
  Forget(from);
}

void DeferredTexts::Flush() {
  for (auto& [key, text] : texts_) {
    if (!text.changed) continue;
    std::string all = Utf32To8(text.front);
    if (text.back) all.append(text.back->begin(), text.back->end());
    text.back.reset();
    text.node.text().set(all.c_str());
    text.changed = false;
  }
}

}  // namespace plenwick::wordml
