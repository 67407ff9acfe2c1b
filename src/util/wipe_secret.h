#pragma once
// Passwords must not outlive their use in memory: a copy is overwritten before it goes.

#include <cstddef>
#include <string>

namespace plenwick::util {

// Overwrites the bytes with zeros in a way the compiler may not leave out.
void WipeBytes(char* data, size_t size);

// Overwrites the text with zeros, then empties it (its buffer stays allocated, now zeros).
void WipeSecret(std::string& secret);

}  // namespace plenwick::util
