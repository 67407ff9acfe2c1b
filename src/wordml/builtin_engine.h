#pragma once
// The built-in engine: a "Word.Application" provider that works on OOXML word-processing
// packages directly and needs nothing installed.

#include <string>

#include "automation/provider_registry.h"

namespace plenwick::wordml {

constexpr const char* kBuiltInEngineName = "built-in engine";

// Registers the provider (priority 0, below a real word processor). Safe to call again.
void RegisterBuiltInEngine();

// How the file stands with a password as the engine opens and saves it, from its bytes
// alone: an encrypted package is Protected, any other zip package None (a save with a
// password encrypts it), everything else NotKnown. Never throws.
automation::FileProtection BuiltInFileProtection(const std::string& path);

}  // namespace plenwick::wordml
