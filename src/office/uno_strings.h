#pragma once
// Conversions between the program's UTF-8 strings and paths and UNO's strings and URLs.

#include <rtl/ustring.hxx>

#include <string>

namespace plenwick::office {

rtl::OUString ToUno(const std::string& utf8);
std::string FromUno(const rtl::OUString& text);
// A file URL for an absolute or relative path.
rtl::OUString FileUrl(const std::string& path);

}  // namespace plenwick::office
