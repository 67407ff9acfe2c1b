#pragma once
// Small documents for tests: a package built from inline XML parts, written to a
// temporary folder that disappears with the fixture.

#include <filesystem>
#include <map>
#include <string>

namespace plenwick::testing {

// Wraps body content (paragraphs, tables) in a w:document with the usual namespaces.
std::string DocumentXml(const std::string& body);
// Wraps style definitions (w:docDefaults, w:style ...) in a w:styles part.
std::string StylesXml(const std::string& content);
// Wraps notes in a w:footnotes or w:endnotes part (kind "footnote" or "endnote"),
// with the two separator notes Word always writes.
std::string NotesXml(const std::string& kind, const std::string& notes);

// Writes a zip package holding `parts` (name -> content); the content-types part and the
// relationships for document, styles, footnotes and endnotes are added when absent.
void WritePackage(const std::filesystem::path& path, std::map<std::string, std::string> parts);

// Reads one entry of a zip file; empty when absent.
std::string ReadEntry(const std::filesystem::path& path, const std::string& name);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace plenwick::testing
