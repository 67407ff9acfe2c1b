#pragma once
// The built-in Word 97-2003 reader as an application object of the Word automation
// surface: it opens .doc files and answers the members that only read them (statistics,
// notes, text). Every other call raises automation::kNeedsEditingProvider, so that the
// routing application can hand the document to a provider that writes.

#include "automation/variant.h"

namespace plenwick::wordml::msdoc {

constexpr const char* kWord97ReaderProgId = "Plenwick.Word97Reader.Application";
constexpr const char* kWord97ReaderName = "built-in Word 97-2003 reader";

automation::Variant CreateWord97ReaderApplication();

// Registers the reader under kWord97ReaderProgId. Safe to call again.
void RegisterWord97Reader();

}  // namespace plenwick::wordml::msdoc
