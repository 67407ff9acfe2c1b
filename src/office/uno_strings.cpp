#include "office/uno_strings.h"

#include <osl/file.hxx>
#include <rtl/string.hxx>

#include <filesystem>
#include <stdexcept>

namespace plenwick::office {

rtl::OUString ToUno(const std::string& utf8) {
  return rtl::OUString(utf8.data(), static_cast<sal_Int32>(utf8.size()), RTL_TEXTENCODING_UTF8);
}

std::string FromUno(const rtl::OUString& text) {
  const rtl::OString utf8 = rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
  return std::string(utf8.getStr(), static_cast<size_t>(utf8.getLength()));
}

rtl::OUString FileUrl(const std::string& path) {
  const std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
  rtl::OUString url;
  if (osl::FileBase::getFileURLFromSystemPath(ToUno(absolute), url) != osl::FileBase::E_None) {
    throw std::runtime_error("not a usable file path: " + path);
  }
  return url;
}

}  // namespace plenwick::office
