#include "docx_builder.h"

#include <zip.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace plenwick::testing {

namespace {

constexpr const char* kNamespaces =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\" "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\"";

constexpr const char* kRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

}  // namespace

std::string DocumentXml(const std::string& body) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document ") +
         kNamespaces + "><w:body>" + body + "<w:sectPr/></w:body></w:document>";
}

std::string StylesXml(const std::string& content) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:styles ") + kNamespaces + ">" +
         content + "</w:styles>";
}

std::string NotesXml(const std::string& kind, const std::string& notes) {
  const std::string k = kind;
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:") + k + "s " + kNamespaces +
         "><w:" + k + " w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:" +
         k + "><w:" + k + " w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r><w:continuationSeparator/></w:r></w:p></w:" +
         k + ">" + notes + "</w:" + k + "s>";
}

void WritePackage(const std::filesystem::path& path, std::map<std::string, std::string> parts) {
  if (!parts.count("[Content_Types].xml")) {
    parts["[Content_Types].xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "</Types>";
  }
  if (!parts.count("_rels/.rels")) {
    parts["_rels/.rels"] = std::string(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"") + kRelType + "officeDocument\" Target=\"word/document.xml\"/>"
        "</Relationships>";
  }
  if (!parts.count("word/_rels/document.xml.rels")) {
    std::string rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    int id = 1;
    for (const char* type : {"styles", "footnotes", "endnotes", "theme"}) {
      const std::string target = std::string(type == std::string("theme") ? "theme/theme1" : type) + ".xml";
      if (parts.count("word/" + target)) {
        rels += "<Relationship Id=\"rId" + std::to_string(id++) + "\" Type=\"" + kRelType + type +
                "\" Target=\"" + target + "\"/>";
      }
    }
    parts["word/_rels/document.xml.rels"] = rels + "</Relationships>";
  }
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) throw std::runtime_error("cannot create " + path.string());
  // [Content_Types].xml first, as producers write it.
  std::vector<std::string> order{"[Content_Types].xml"};
  for (const auto& [name, content] : parts) {
    if (name != "[Content_Types].xml") order.push_back(name);
  }
  for (const auto& name : order) {
    const std::string& content = parts[name];
    zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
    zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
  }
  if (zip_close(z) != 0) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadEntry(const std::filesystem::path& path, const std::string& name) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!z) return {};
  std::string out;
  if (zip_file_t* f = zip_fopen(z, name.c_str(), 0)) {
    char buf[8192];
    zip_int64_t n;
    while ((n = zip_fread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    zip_fclose(f);
  }
  zip_discard(z);
  return out;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("plenwick-wordml-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace plenwick::testing
