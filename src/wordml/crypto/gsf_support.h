#pragma once
// Ownership of libgsf objects and one-time library set-up.

#include <glib-object.h>

#include <memory>

namespace plenwick::wordml::crypto {

struct GObjectUnref {
  void operator()(void* object) const {
    if (object) g_object_unref(object);
  }
};

template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Initialises libgsf once per process and keeps its complaints about damaged files off
// stderr: a damaged file is reported to the user through the error we raise instead.
void EnsureGsfReady();

}  // namespace plenwick::wordml::crypto
