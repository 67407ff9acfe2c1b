#pragma once
// Documents.Open of a built-in reader over reader::TextDocument: reads the file, has
// `read` fill the document from its bytes, and turns what goes wrong into the automation
// error the routing application acts on.

#include <memory>
#include <string>
#include <string_view>

#include "automation/automation_error.h"
#include "wordml/package/file_bytes.h"
#include "wordml/reader/read_error.h"
#include "wordml/reader/text_document.h"

namespace plenwick::wordml::reader {

template <class Read>
std::unique_ptr<TextDocument> OpenTextDocument(const std::string& path, const std::string& member,
                                               Read read) {
  auto doc = std::make_unique<TextDocument>();
  try {
    const std::string bytes = ReadFileBytes(path);
    read(std::string_view(bytes), *doc);
  } catch (const ReadError& e) {
    // A kind of file the reader does not read is for a provider that reads more.
    throw automation::AutomationError(member, e.what(),
                                      e.kind() == ReadError::Kind::Unsupported
                                          ? automation::kNeedsEditingProvider
                                          : automation::kException);
  } catch (const automation::AutomationError&) {
    throw;
  } catch (const std::runtime_error& e) {
    throw automation::AutomationError(member, e.what());
  }
  doc->SetPath(path);
  return doc;
}

}  // namespace plenwick::wordml::reader
