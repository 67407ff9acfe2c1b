#include "wordml/rtf/code_page_text.h"

#include <iconv.h>

#include <cerrno>
#include <string>

#include "util/code_pages.h"

namespace plenwick::wordml::rtf {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

const char* IconvName(int codePage) {
  switch (codePage) {
    case 437: return "CP437";
    case 850: return "CP850";
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 1361: return "JOHAB";
    case 10000: return "MACINTOSH";
    default: return nullptr;  // 1252 and anything unknown: the built-in table
  }
}

void AppendAnsi(std::string_view bytes, std::u32string& out) {
  for (const char b : bytes) {
    const auto c = static_cast<unsigned char>(b);
    out.push_back(c < 0x80 ? c : util::kAnsiUpperHalf[c - 0x80]);
  }
}

}  // namespace

CodePageText::~CodePageText() {
  for (auto& [page, converter] : converters_) {
    if (converter) iconv_close(static_cast<iconv_t>(converter));
  }
}

void* CodePageText::Converter(int codePage) {
  const auto found = converters_.find(codePage);
  if (found != converters_.end()) return found->second;
  void* converter = nullptr;
  if (const char* name = IconvName(codePage)) {
    const iconv_t c = iconv_open("UTF-32LE", name);
    if (c != kNoConverter) converter = c;
  }
  converters_[codePage] = converter;
  return converter;
}

void CodePageText::Append(int codePage, std::string_view bytes, std::u32string& out) {
  void* handle = Converter(codePage);
  if (!handle) {
    AppendAnsi(bytes, out);
    return;
  }
  const auto converter = static_cast<iconv_t>(handle);
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char32_t buffer[256];
  while (inLeft > 0) {
    char* to = reinterpret_cast<char*>(buffer);
    size_t toLeft = sizeof buffer;
    const size_t done = iconv(converter, &in, &inLeft, &to, &toLeft);
    const size_t produced = (sizeof buffer - toLeft) / sizeof(char32_t);
    for (size_t i = 0; i < produced; ++i) {
      const auto* b = reinterpret_cast<const unsigned char*>(&buffer[i]);
      out.push_back(static_cast<char32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<char32_t>(b[3]) << 24));
    }
    if (done == static_cast<size_t>(-1) && errno != E2BIG) {
      // A byte that is no character here (or a lead byte without its trail byte).
      out.push_back(0xFFFD);
      ++in;
      --inLeft;
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
  }
}

int CharsetCodePage(int charset) {
  switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;  // ANSI, default, symbol: the document's code page
  }
}

}  // namespace plenwick::wordml::rtf
