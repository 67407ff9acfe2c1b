#pragma once

namespace plenwick::providers {

// Registers every "Word.Application" provider this build has: Word over COM where it
// exists, the built-in engine, and LibreOffice for the formats the built-in engine does
// not write. Safe to call more than once.
void RegisterDefaultProviders();

}  // namespace plenwick::providers
