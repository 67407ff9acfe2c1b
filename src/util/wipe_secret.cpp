#include "util/wipe_secret.h"

namespace plenwick::util {

void WipeBytes(char* data, size_t size) {
  // Writes through a volatile pointer are kept even when the buffer is never read again.
  volatile char* p = data;
  for (size_t i = 0; i < size; ++i) p[i] = 0;
}

void WipeSecret(std::string& secret) {
  WipeBytes(secret.data(), secret.size());
  secret.clear();
}

}  // namespace plenwick::util
