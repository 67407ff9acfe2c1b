#pragma once
// Simple (one-to-one) case mapping for the scripts documents mostly use: Latin, Greek
// and Cyrillic. Other letters are left as they are.

namespace plenwick::wordml {

char32_t ToLower(char32_t c);
char32_t ToUpper(char32_t c);
bool IsLetter(char32_t c);
bool IsUpper(char32_t c);
bool IsLower(char32_t c);
bool IsDigit(char32_t c);

}  // namespace plenwick::wordml
