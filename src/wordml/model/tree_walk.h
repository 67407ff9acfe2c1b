#pragma once
// A depth-first walk without recursion: nesting depth cannot exhaust the stack.

#include "wordml/xml/xml_tree.h"

namespace plenwick::wordml {

// Calls enter(node) on each node below root in document order; when it returns true the
// node's children are walked and leave(node) is called after them.
template <class Enter, class Leave>
void WalkTree(const pugi::xml_node& root, Enter&& enter, Leave&& leave) {
  pugi::xml_node node = root.first_child();
  while (node) {
    if (enter(node)) {
      if (pugi::xml_node child = node.first_child()) {
        node = child;
        continue;
      }
      leave(node);
    }
    while (!node.next_sibling()) {
      node = node.parent();
      if (!node || node == root) return;
      leave(node);
    }
    node = node.next_sibling();
  }
}

}  // namespace plenwick::wordml
