#pragma once
// The application object the batch engine gets on systems without Word: it holds the
// built-in engine's application and, once a document needs it, LibreOffice's. Each
// document goes to the engine that can write it (Word 97-2003, RTF and OpenDocument text
// to LibreOffice, everything else to the built-in engine), and the calls that follow
// (ActiveDocument, Selection, ...) go to the engine that opened the last document.
//
// A Word 97-2003, RTF or OpenDocument text document is first opened in the built-in reader
// of its format, which answers the calls that only read it (statistics, notes). The first
// call the reader cannot answer without changing the document has the document opened
// afresh in LibreOffice, and that call and every later one go there: For Each too, and the
// calls on objects got from the reader before (reached again in LibreOffice the way they
// were got). A run that only counts never starts LibreOffice and never writes the file.

#include <string>

#include "automation/provider_registry.h"
#include "automation/variant.h"

namespace plenwick::providers {

struct RoutingOptions {
  // Where each engine's application object is created from.
  std::string builtinProgId = "Word.Application";
  std::string officeProgId = "Plenwick.Office.Application";  // empty: never LibreOffice
  // The readers that open Word 97-2003, RTF and OpenDocument text documents first; empty
  // (or not registered) for none. (The names the built-in readers register under.)
  std::string readerProgId = "Plenwick.Word97Reader.Application";
  std::string rtfReaderProgId = "Plenwick.RtfReader.Application";
  std::string odtReaderProgId = "Plenwick.OdtReader.Application";
  // Only this provider of builtinProgId; empty: any, the most preferred first.
  std::string builtinProvider = {};
};

// The routing application object. Creates the built-in engine's application at once and
// raises when it cannot; LibreOffice's is created at the first document that needs it.
automation::Variant CreateRoutingApplication(const RoutingOptions& options = {});

// Registers the routing application as a provider of "Word.Application" (priority 1, so
// that it is asked before the built-in engine it wraps).
void RegisterRoutingProvider();

// How the file stands with a password as the routing application would open and save it:
// Word 97-2003 and OpenDocument text as their encryption says, RTF CannotHold, anything
// else as the built-in engine registered under `options.builtinProgId` tells. Never throws.
automation::FileProtection RoutedFileProtection(const std::string& path,
                                                const RoutingOptions& options = {});

constexpr const char* kRoutingProviderName = "built-in engine with LibreOffice";

// The same routing without LibreOffice, for a run that asks for the built-in engine alone:
// Word 97-2003 documents are still counted by the reader, and a document only LibreOffice
// could change fails, unchanged. Registered as kBuiltInOnlyProviderName of
// kBuiltInOnlyProgId.
void RegisterBuiltInOnlyProvider();
constexpr const char* kBuiltInOnlyProgId = "Plenwick.BuiltIn.Application";
constexpr const char* kBuiltInOnlyProviderName = "built-in engine";

}  // namespace plenwick::providers
