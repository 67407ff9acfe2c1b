#pragma once
// The built-in RTF reader as an application object of the Word automation surface: it
// opens .rtf files and answers the members that only read them (statistics, notes,
// text). Every other call raises automation::kNeedsEditingProvider, so that the routing
// application can hand the document to a provider that writes.

#include "automation/variant.h"

namespace plenwick::wordml::rtf {

constexpr const char* kRtfReaderProgId = "Plenwick.RtfReader.Application";
constexpr const char* kRtfReaderName = "built-in RTF reader";

automation::Variant CreateRtfReaderApplication();

// Registers the reader under kRtfReaderProgId. Safe to call again.
void RegisterRtfReader();

}  // namespace plenwick::wordml::rtf
