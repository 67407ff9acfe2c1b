#pragma once
// The built-in engine: a "Word.Application" provider that works on OOXML word-processing
// packages directly and needs nothing installed.

namespace plenwick::wordml {

constexpr const char* kBuiltInEngineName = "built-in engine";

// Registers the provider (priority 0, below a real word processor). Safe to call again.
void RegisterBuiltInEngine();

}  // namespace plenwick::wordml
