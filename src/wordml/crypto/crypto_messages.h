#pragma once
// The texts users see when an encrypted document cannot be opened or saved. The caller
// adds the document's name.

#include <string>

namespace plenwick::wordml::crypto::messages {

inline const char kWrongPassword[] = "The password is incorrect. The document could not be opened.";
inline const char kPasswordRequired[] =
    "The document is password-protected: a password is needed to open it.";
inline const char kEmptyPasswordForSave[] = "An empty password cannot protect a document.";
inline const char kIntegrityFailed[] =
    "The encrypted document is damaged: its data integrity check failed.";

inline std::string NotSupported(const std::string& what) {
  return "The document is encrypted with " + what + ", which is not supported.";
}

inline std::string Damaged(const std::string& why) {
  return "The encrypted document is damaged or unreadable: " + why + ".";
}

}  // namespace plenwick::wordml::crypto::messages
