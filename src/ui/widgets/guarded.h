#pragma once
// Runs an event handler and shows an error that leaves it in the application's standard
// error box; the program then goes on. Handlers are connected through Guarded() so that
// no error unwinds through the toolkit's own frames, which do not expect it.

#include <functional>

namespace plenwick::ui {

void RunGuarded(const std::function<void()>& handler);

// A slot for connect(): calls `method` of `object` (without arguments) guarded.
template <typename Object, typename Method>
auto Guarded(Object* object, Method method) {
  return [object, method] { RunGuarded([&] { (object->*method)(); }); };
}

}  // namespace plenwick::ui
