// Systems without COM: Word cannot be driven, so no provider is registered and the
// other providers of "Word.Application" serve.
#include "com/com_provider.h"

namespace plenwick::com {

bool RegisterComProvider(const std::string&, const ComOptions&) { return false; }

void UnregisterComProvider(const std::string&) {}

}  // namespace plenwick::com
