#pragma once
// The \x06DataSpaces storage that declares the EncryptedPackage stream as transformed by
// strong encryption. Its content is fixed; Office expects it beside the encrypted package.

#include <vector>

#include "wordml/crypto/compound_file.h"

namespace plenwick::wordml::crypto {

std::vector<CompoundStream> DataSpacesStreams();

}  // namespace plenwick::wordml::crypto
