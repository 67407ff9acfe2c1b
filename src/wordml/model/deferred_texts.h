#pragma once
// The texts of w:t elements while Replace All splits and joins them, kept aside and written
// into the elements once at the end. Written back at every step, the text of a run with
// many matches would be copied again for every match.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "wordml/xml/xml_tree.h"

namespace plenwick::wordml {

class DeferredTexts {
 public:
  // Tells the store what `t` holds while it is unchanged (a view that must outlive the
  // store); does nothing once the store has its text.
  void Adopt(const pugi::xml_node& t, std::u32string_view text);

  size_t Length(const pugi::xml_node& t);
  // Moves the characters of `t` from `at` on into `to`, a new element without text.
  void MoveTail(const pugi::xml_node& t, size_t at, const pugi::xml_node& to);
  // Gives a new element its text (written at once: it is short, and most are never
  // touched again).
  void Set(const pugi::xml_node& t, std::u32string_view text);
  // Appends the text of `from` to that of `t` and forgets `from`.
  void Append(const pugi::xml_node& t, const pugi::xml_node& from);
  // Must be called before an element is removed from the tree.
  void Forget(const pugi::xml_node& t) { texts_.erase(t.internal_object()); }

  // Writes every changed text into its element.
  void Flush();

 private:
  struct Text {
    pugi::xml_node node;
    std::u32string_view front;  // unchanged characters, where they were read
    // The characters after them, in UTF-8; most texts never have any, and an empty deque
    // would still cost an allocation.
    std::unique_ptr<std::deque<char>> back;
    size_t backLength = 0;  // how many characters `back` holds
    bool changed = false;
  };
  Text& Of(const pugi::xml_node& t);
  static std::deque<char>& Back(Text& text);
  static size_t BackBytes(const Text& text) { return text.back ? text.back->size() : 0; }

  std::unordered_map<const pugi::xml_node_struct*, Text> texts_;
};

}  // namespace plenwick::wordml
