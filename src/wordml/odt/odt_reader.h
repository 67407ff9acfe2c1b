#pragma once
// The built-in OpenDocument text reader as an application object of the Word automation surface: it
// opens .odt files and answers the members that only read them (statistics, notes,
// text). Every other call raises automation::kNeedsEditingProvider, so that the routing
// application can hand the document to a provider that writes.

#include "automation/variant.h"

namespace plenwick::wordml::odt {

constexpr const char* kOdtReaderProgId = "Plenwick.OdtReader.Application";
constexpr const char* kOdtReaderName = "built-in OpenDocument text reader";

automation::Variant CreateOdtReaderApplication();

// Registers the reader under kOdtReaderProgId. Safe to call again.
void RegisterOdtReader();

}  // namespace plenwick::wordml::odt
