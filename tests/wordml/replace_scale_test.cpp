// Replace All and the format-only passes on long runs, many runs and many matches: the
// XML written must be exactly what the one-match-at-a-time rewrite produced (the hashes
// below were taken from it), whatever the size.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "model_fixture.h"
#include "wordml/model/replace_all.h"

namespace plenwick::testing {
namespace {

using wordml::ReplaceRequest;

constexpr const char* kStyles =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"22\"/></w:rPr></w:rPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"/>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Loud\"><w:rPr><w:b/><w:highlight w:val=\"red\"/></w:rPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"Big\"><w:rPr><w:sz w:val=\"40\"/></w:rPr></w:style>"
    "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:rPr><w:i/></w:rPr></w:style>";

uint64_t Fnv1a(const std::string& s) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Paragraphs of runs of every kind the rewrite meets: several texts in one run, empty
// texts, tabs, breaks, hyphens, direct and style formatting, highlighting, a hyperlink, a
// table. mt19937's sequence is fixed by the standard, so the body is the same everywhere.
std::string MixedBody(uint32_t seed, int paragraphs) {
  std::mt19937 rng(seed);
  auto pick = [&](uint32_t n) { return rng() % n; };
  auto text = [&] {
    std::string t;
    for (uint32_t i = 0, n = 1 + pick(6); i < n; ++i) t += "ab c"[pick(4)];
    return t;
  };
  auto run = [&] {
    std::string r = "<w:r>";
    switch (pick(6)) {
      case 0: r += "<w:rPr><w:b/></w:rPr>"; break;
      case 1: r += "<w:rPr><w:highlight w:val=\"yellow\"/><w:sz w:val=\"16\"/></w:rPr>"; break;
      case 2: r += "<w:rPr><w:rStyle w:val=\"Big\"/><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/></w:rPr>"; break;
      default: break;
    }
    for (uint32_t i = 0, n = 1 + pick(4); i < n; ++i) {
      switch (pick(8)) {
        case 0: r += "<w:tab/>"; break;
        case 1: r += "<w:br/>"; break;
        case 2: r += "<w:t></w:t>"; break;
        case 3: r += "<w:noBreakHyphen/>"; break;
        default: r += "<w:t xml:space=\"preserve\">" + text() + "</w:t>"; break;
      }
    }
    return r + "</w:r>";
  };
  auto paragraph = [&] {
    std::string p = "<w:p>";
    switch (pick(4)) {
      case 0: p += "<w:pPr><w:pStyle w:val=\"Loud\"/></w:pPr>"; break;
      case 1: p += "<w:pPr><w:rPr><w:sz w:val=\"16\"/><w:highlight w:val=\"green\"/></w:rPr></w:pPr>"; break;
      default: break;
    }
    for (uint32_t i = 0, n = pick(7); i < n; ++i) {
      if (pick(9) == 0) p += "<w:hyperlink r:id=\"rId9\">" + run() + "</w:hyperlink>";
      else p += run();
    }
    return p + "</w:p>";
  };
  std::string body;
  for (int i = 0; i < paragraphs; ++i) {
    if (pick(12) == 0) {
      body += "<w:tbl><w:tblPr><w:tblStyle w:val=\"Grid\"/></w:tblPr><w:tr><w:tc>" + paragraph() +
              paragraph() + "</w:tc></w:tr></w:tbl>";
    }
    body += paragraph();
  }
  return body;
}

std::string LongRunBodyOf(const std::string& text) {
  return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

// One paragraph holding one run of `n` characters.
std::string LongRunBody(uint32_t seed, int n) {
  std::mt19937 rng(seed);
  std::string t;
  for (int i = 0; i < n; ++i) t += "ab c"[rng() % 4];
  return LongRunBodyOf(t);
}

// One paragraph of `n` one-character runs, formatted in turn in four ways.
std::string ManyRunsBody(uint32_t seed, int n, bool markFormat) {
  std::mt19937 rng(seed);
  std::string p = markFormat ? "<w:p><w:pPr><w:rPr><w:highlight w:val=\"green\"/></w:rPr></w:pPr>" : "<w:p>";
  for (int i = 0; i < n; ++i) {
    static const char* const kFormats[] = {
        "", "<w:rPr><w:highlight w:val=\"yellow\"/><w:sz w:val=\"16\"/></w:rPr>",
        "<w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/><w:b/></w:rPr>",
        "<w:rPr><w:rStyle w:val=\"Big\"/></w:rPr>"};
    p += std::string("<w:r>") + kFormats[rng() % 4] + "<w:t xml:space=\"preserve\">" + "ab c"[rng() % 4] +
         "</w:t></w:r>";
  }
  return p + "</w:p>";
}

// `n` paragraphs, many empty, with identifiers, paragraph formatting (a section break among
// it), comments between some; with `strayProperties`, some hold a second w:pPr.
std::string ManyParagraphsBody(uint32_t seed, int n, bool strayProperties) {
  std::mt19937 rng(seed);
  std::string body;
  for (int i = 0; i < n; ++i) {
    std::string p = "<w:p w:rsidR=\"00A" + std::to_string(i) + "\" w:rsidRDefault=\"00B1\">";
    switch (rng() % 6) {
      case 0: p += "<w:pPr><w:pStyle w:val=\"Loud\"/></w:pPr>"; break;
      case 1: p += "<w:pPr><w:rPr><w:sz w:val=\"16\"/></w:rPr></w:pPr>"; break;
      case 2: if (i % 50 == 7) p += "<w:pPr><w:sectPr/></w:pPr>"; break;
      default: break;
    }
    for (uint32_t k = 0, runs = rng() % 3; k < runs; ++k) {
      p += std::string("<w:r><w:t xml:space=\"preserve\">") + "ab c"[rng() % 4] + "</w:t></w:r>";
    }
    if (strayProperties && rng() % 9 == 0) p += "<w:pPr><w:jc w:val=\"center\"/></w:pPr>";
    body += p + "</w:p>";
    if (rng() % 10 == 0) body += "<!-- between -->";
  }
  return body;
}

struct Request {
  const char* name = "";
  std::string find, replace;
  bool format = false;
  wordml::FontCriteria findFormat, replaceFormat;
};

Request Make(const char* name, std::string find, std::string replace, bool format = false) {
  Request r;
  r.name = name;
  r.find = std::move(find);
  r.replace = std::move(replace);
  r.format = format;
  return r;
}

std::vector<Request> Requests() {
  std::vector<Request> out;
  out.push_back(Make("a_to_xy", "a", "xy"));
  out.push_back(Make("b_deleted", "b", ""));
  out.push_back(Make("space_doubled", " ", "  "));
  out.push_back(Make("found_text_twice", "ab", "^&-^&"));
  out.push_back(Make("a_to_tab_and_break", "a", "y^tz^l"));
  out.push_back(Make("c_splits_paragraphs", "c", "1^p2"));
  out.push_back(Make("marks_joined", "^p", " "));
  out.push_back(Make("marks_deleted", "^p", ""));
  out.push_back(Make("empty_paragraphs_removed", "^p^p", "^p"));
  out.push_back(Make("letter_and_mark", "a^p", "^t"));
  out.push_back(Make("tab_letter", "^t^$", "T"));
  out.push_back(Make("across_everything", "c^?", "Q"));
  Request r = Make("bold_a_to_italic_z", "a", "z", true);
  r.findFormat.bold = true;
  r.replaceFormat.italic = true;
  out.push_back(r);
  r = Make("b_made_big", "b", "", true);
  r.replaceFormat.halfPoints = 48;
  out.push_back(r);
  r = Make("highlight_removed", "", "", true);
  r.findFormat.highlight = true;
  r.replaceFormat.highlight = false;
  out.push_back(r);
  r = Make("size_replaced", "", "", true);
  r.findFormat.halfPoints = 16;
  r.replaceFormat.halfPoints = 30;
  out.push_back(r);
  r = Make("font_replaced", "", "", true);
  r.findFormat.name = "arial";
  r.replaceFormat.name = "Courier New";
  r.replaceFormat.halfPoints = 18;
  out.push_back(r);
  r = Make("text_and_font", "c", "k", true);
  r.findFormat.halfPoints = 22;
  r.replaceFormat.name = "Courier New";
  out.push_back(r);
  return out;
}

// The count and the body written back; with `wholePart`, the whole part (bodies whose
// paragraphs hold section breaks).
std::pair<int, std::string> Apply(const std::string& body, const Request& q, bool wholePart = false) {
  ParsedDocument d(body, kStyles);
  ReplaceRequest r;
  r.findText = q.find;
  r.replaceText = q.replace;
  r.format = q.format;
  r.find = q.findFormat;
  r.replacement = q.replaceFormat;
  const int count = wordml::ReplaceAll(d.w, d.body, r, [&]() -> const wordml::StyleSheet& { return d.sheet; });
  return {count, wholePart ? wordml::WriteXmlPart(d.doc) : d.Xml()};
}

struct Expected {
  const char* request;
  // "mixed" (60 paragraphs), "long" (3,000 characters), "many" (2,000 runs), "paragraphs"
  // (1,500 paragraphs)
  const char* shape;
  unsigned variant;   // the seed of a mixed body; for many runs, whether the mark is formatted
  int count;
  uint64_t xmlHash;
};

// Taken from the rewrite that split and joined the texts once per match.
constexpr Expected kExpected[] = {
    {"a_to_xy", "mixed", 1, 224, 0x7cc2efe4f43cb999ull},
    {"a_to_xy", "mixed", 2, 183, 0xbe127fa60a7cb4caull},
    {"a_to_xy", "mixed", 3, 243, 0x8adce3638046a974ull},
    {"a_to_xy", "long", 7, 761, 0xfa0ad3f0df7fde19ull},
    {"a_to_xy", "many", 0, 495, 0x96ef81fd7a5edfb3ull},
    {"a_to_xy", "many", 1, 495, 0x800b704a7acf34a7ull},
    {"a_to_xy", "paragraphs", 0, 351, 0xd4c75fe0f1039a80ull},
    {"a_to_xy", "paragraphs", 1, 367, 0x194a3dc78d7231faull},
    {"b_deleted", "mixed", 1, 212, 0xf59fa1d6db848a28ull},
    {"b_deleted", "mixed", 2, 200, 0x9f9423dbe99a63a5ull},
    {"b_deleted", "mixed", 3, 230, 0xf4705fdb55216086ull},
    {"b_deleted", "long", 7, 759, 0xccde74dfde3505bfull},
    {"b_deleted", "many", 0, 489, 0x228d360b3f653ee3ull},
    {"b_deleted", "many", 1, 489, 0x553065d89f3a6307ull},
    {"b_deleted", "paragraphs", 0, 366, 0x4cbacd254ef54332ull},
    {"b_deleted", "paragraphs", 1, 397, 0x19cef4c1c8d1c633ull},
    {"space_doubled", "mixed", 1, 223, 0xaa2642691771f0ccull},
    {"space_doubled", "mixed", 2, 203, 0xd789617837e4a494ull},
    {"space_doubled", "mixed", 3, 234, 0x67dd36bed33d23a5ull},
    {"space_doubled", "long", 7, 754, 0x4d066b2dfd7e3c61ull},
    {"space_doubled", "many", 0, 477, 0xa594daf6d1707b89ull},
    {"space_doubled", "many", 1, 477, 0x9dc7820d8fff9dfdull},
    {"space_doubled", "paragraphs", 0, 370, 0x017295df19217b02ull},
    {"space_doubled", "paragraphs", 1, 365, 0x9350510ddbb5ae64ull},
    {"found_text_twice", "mixed", 1, 46, 0xdbc1af779ec1bac4ull},
    {"found_text_twice", "mixed", 2, 38, 0xe3ea552a6be2128eull},
    {"found_text_twice", "mixed", 3, 54, 0x8cd1beafd3e7c0fcull},
    {"found_text_twice", "long", 7, 209, 0xf0175ad102caae29ull},
    {"found_text_twice", "many", 0, 112, 0xd951dea0f6abe99eull},
    {"found_text_twice", "many", 1, 112, 0xf7a2dc39b022f2aaull},
    {"found_text_twice", "paragraphs", 0, 29, 0xf5397a056f78dd44ull},
    {"found_text_twice", "paragraphs", 1, 34, 0x3892dbe246fb4056ull},
    {"a_to_tab_and_break", "mixed", 1, 224, 0xe2f979887aeb20adull},
    {"a_to_tab_and_break", "mixed", 2, 183, 0xd78d63cc946a4ad7ull},
    {"a_to_tab_and_break", "mixed", 3, 243, 0x034c46831d7b95f6ull},
    {"a_to_tab_and_break", "long", 7, 761, 0xe66065a4e9b90ee2ull},
    {"a_to_tab_and_break", "many", 0, 495, 0x6171fde307e706f7ull},
    {"a_to_tab_and_break", "many", 1, 495, 0xce1a4211a24cf383ull},
    {"a_to_tab_and_break", "paragraphs", 0, 351, 0x4b4bef4a2dc1a732ull},
    {"a_to_tab_and_break", "paragraphs", 1, 367, 0xf448a81f7fc67cfaull},
    {"c_splits_paragraphs", "mixed", 1, 241, 0x5834291f55798e3bull},
    {"c_splits_paragraphs", "mixed", 2, 187, 0xdb7543f79d70899eull},
    {"c_splits_paragraphs", "mixed", 3, 234, 0x391a8a2d177da9ffull},
    {"c_splits_paragraphs", "long", 7, 726, 0x9e419e3d1bd40814ull},
    {"c_splits_paragraphs", "many", 0, 539, 0x0be92d15d3c85de0ull},
    {"c_splits_paragraphs", "many", 1, 539, 0x3245177213cd591cull},
    {"c_splits_paragraphs", "paragraphs", 0, 368, 0xf8c36df61e3dcabbull},
    {"c_splits_paragraphs", "paragraphs", 1, 348, 0x7600be98e04d87ffull},
    {"marks_joined", "mixed", 1, 59, 0xafbff41af1891e2bull},
    {"marks_joined", "mixed", 2, 60, 0x47fbcbe1db237981ull},
    {"marks_joined", "mixed", 3, 59, 0xd5474faa77a71c6aull},
    {"marks_joined", "long", 7, 0, 0x5dc53029b9706ddfull},
    {"marks_joined", "many", 0, 0, 0x32bd9f013b8831b7ull},
    {"marks_joined", "many", 1, 0, 0x1bcd0acd3ab87523ull},
    {"marks_joined", "paragraphs", 0, 1492, 0x7cded3050ffac643ull},
    {"marks_joined", "paragraphs", 1, 1493, 0xd026281efdd92f47ull},
    {"marks_deleted", "mixed", 1, 59, 0xb3aca372a4f78197ull},
    {"marks_deleted", "mixed", 2, 60, 0xf1beae4408df1469ull},
    {"marks_deleted", "mixed", 3, 59, 0x330f6dede7cbac60ull},
    {"marks_deleted", "long", 7, 0, 0x5dc53029b9706ddfull},
    {"marks_deleted", "many", 0, 0, 0x32bd9f013b8831b7ull},
    {"marks_deleted", "many", 1, 0, 0x1bcd0acd3ab87523ull},
    {"marks_deleted", "paragraphs", 0, 1492, 0xa386421b3199cc49ull},
    {"marks_deleted", "paragraphs", 1, 1493, 0x5a5a16a9d401f2bfull},
    {"empty_paragraphs_removed", "mixed", 1, 6, 0x5cf366172d76e905ull},
    {"empty_paragraphs_removed", "mixed", 2, 8, 0x3a13b909a4aab56full},
    {"empty_paragraphs_removed", "mixed", 3, 7, 0x716d758e694c1595ull},
    {"empty_paragraphs_removed", "long", 7, 0, 0x5dc53029b9706ddfull},
    {"empty_paragraphs_removed", "many", 0, 0, 0x32bd9f013b8831b7ull},
    {"empty_paragraphs_removed", "many", 1, 0, 0x1bcd0acd3ab87523ull},
    {"empty_paragraphs_removed", "paragraphs", 0, 368, 0x4202c1d377567e8dull},
    {"empty_paragraphs_removed", "paragraphs", 1, 365, 0xe5cf3c46db8fc31dull},
    {"letter_and_mark", "mixed", 1, 6, 0xd63706830c0bc1b6ull},
    {"letter_and_mark", "mixed", 2, 6, 0x5adcb9b9c153383eull},
    {"letter_and_mark", "mixed", 3, 4, 0x659ab0535ecae8a7ull},
    {"letter_and_mark", "long", 7, 0, 0x5dc53029b9706ddfull},
    {"letter_and_mark", "many", 0, 0, 0x32bd9f013b8831b7ull},
    {"letter_and_mark", "many", 1, 0, 0x1bcd0acd3ab87523ull},
    {"letter_and_mark", "paragraphs", 0, 236, 0xccb58554faa7c65cull},
    {"letter_and_mark", "paragraphs", 1, 242, 0xec5465d0d61ce9cfull},
    {"tab_letter", "mixed", 1, 23, 0x9b3d3216dba3c431ull},
    {"tab_letter", "mixed", 2, 26, 0x629e63e841154e07ull},
    {"tab_letter", "mixed", 3, 24, 0x6c00453754ed8fd3ull},
    {"tab_letter", "long", 7, 0, 0x5dc53029b9706ddfull},
    {"tab_letter", "many", 0, 0, 0x32bd9f013b8831b7ull},
    {"tab_letter", "many", 1, 0, 0x1bcd0acd3ab87523ull},
    {"tab_letter", "paragraphs", 0, 0, 0x58624a1776506722ull},
    {"tab_letter", "paragraphs", 1, 0, 0xaee011e316cad03aull},
    {"across_everything", "mixed", 1, 186, 0x0cf3105c0d4333d9ull},
    {"across_everything", "mixed", 2, 148, 0x106d6065d512e08eull},
    {"across_everything", "mixed", 3, 186, 0x452f39cbf3eb55b6ull},
    {"across_everything", "long", 7, 580, 0x7936b7d7cbf837beull},
    {"across_everything", "many", 0, 435, 0x0820facb03cb7d9bull},
    {"across_everything", "many", 1, 435, 0xa1ea94a6992b9d07ull},
    {"across_everything", "paragraphs", 0, 125, 0xbf6f118e3ffaf165ull},
    {"across_everything", "paragraphs", 1, 108, 0x93a853f70f880be1ull},
    {"bold_a_to_italic_z", "mixed", 1, 81, 0x3a13ebbbfcbe1709ull},
    {"bold_a_to_italic_z", "mixed", 2, 50, 0x886692f0c0dad6a3ull},
    {"bold_a_to_italic_z", "mixed", 3, 114, 0x1654fae352cfff8full},
    {"bold_a_to_italic_z", "long", 7, 0, 0x5dc53029b9706ddfull},
    {"bold_a_to_italic_z", "many", 0, 120, 0x0d25a50b2adddbf3ull},
    {"bold_a_to_italic_z", "many", 1, 120, 0xc2994530062dea6full},
    {"bold_a_to_italic_z", "paragraphs", 0, 74, 0x60986f43b12431bcull},
    {"bold_a_to_italic_z", "paragraphs", 1, 70, 0x18a74093ac2906c4ull},
    {"b_made_big", "mixed", 1, 212, 0x49ce7f9b75b35194ull},
    {"b_made_big", "mixed", 2, 200, 0xf4217786eab5c034ull},
    {"b_made_big", "mixed", 3, 230, 0xe7235344cb2d42c4ull},
    {"b_made_big", "long", 7, 759, 0x14c7c543a3692a9aull},
    {"b_made_big", "many", 0, 489, 0xb95b3b9e9dd039b9ull},
    {"b_made_big", "many", 1, 489, 0x14784bea141329edull},
    {"b_made_big", "paragraphs", 0, 366, 0x319d582c3fb3716eull},
    {"b_made_big", "paragraphs", 1, 397, 0x97334788daf987f7ull},
    {"highlight_removed", "mixed", 1, 114, 0x096e4ce4f6767335ull},
    {"highlight_removed", "mixed", 2, 88, 0x7af466cc6efb87aaull},
    {"highlight_removed", "mixed", 3, 126, 0x107a645d59a23066ull},
    {"highlight_removed", "long", 7, 0, 0x5dc53029b9706ddfull},
    {"highlight_removed", "many", 0, 496, 0x2e962060f7500477ull},
    {"highlight_removed", "many", 1, 497, 0x2e962060f7500477ull},
    {"highlight_removed", "paragraphs", 0, 536, 0x6c1031b2b8fc593aull},
    {"highlight_removed", "paragraphs", 1, 529, 0xb4b30e742883b2e4ull},
    {"size_replaced", "mixed", 1, 46, 0x1ed874e1afad8ebdull},
    {"size_replaced", "mixed", 2, 47, 0x0227bb5f0a2fc9f9ull},
    {"size_replaced", "mixed", 3, 52, 0x2125e5cbcdeb8874ull},
    {"size_replaced", "long", 7, 0, 0x5dc53029b9706ddfull},
    {"size_replaced", "many", 0, 496, 0xbcc6cb87c8574843ull},
    {"size_replaced", "many", 1, 496, 0x5fc3004095a3924full},
    {"size_replaced", "paragraphs", 0, 236, 0x6df632e3e0fa9a3aull},
    {"size_replaced", "paragraphs", 1, 258, 0x3e958fb96f58d6e2ull},
    {"font_replaced", "mixed", 1, 33, 0x88e269ccb6fb025bull},
    {"font_replaced", "mixed", 2, 33, 0xa63c387913eef8f0ull},
    {"font_replaced", "mixed", 3, 30, 0xb89a85e5f27418caull},
    {"font_replaced", "long", 7, 0, 0x5dc53029b9706ddfull},
    {"font_replaced", "many", 0, 495, 0xafd023f4d7847d01ull},
    {"font_replaced", "many", 1, 495, 0xd742fd9681d0be1dull},
    {"font_replaced", "paragraphs", 0, 0, 0x58624a1776506722ull},
    {"font_replaced", "paragraphs", 1, 0, 0xaee011e316cad03aull},
    {"text_and_font", "mixed", 1, 164, 0x8c6c8111cdc230aaull},
    {"text_and_font", "mixed", 2, 112, 0xa02517d148015e13ull},
    {"text_and_font", "mixed", 3, 161, 0x3a609904c7d13892ull},
    {"text_and_font", "long", 7, 726, 0xd9b15ad659d8bf3dull},
    {"text_and_font", "many", 0, 278, 0xc8b0c39d84341f62ull},
    {"text_and_font", "many", 1, 278, 0xe50fae0ab735887eull},
    {"text_and_font", "paragraphs", 0, 368, 0xdf544cb300564410ull},
    {"text_and_font", "paragraphs", 1, 348, 0xd6f7a3623547b58aull},
};

std::string Body(const Expected& e) {
  const std::string_view shape = e.shape;
  if (shape == "mixed") return MixedBody(e.variant, 60);
  if (shape == "long") return LongRunBody(e.variant, 3000);
  if (shape == "paragraphs") return ManyParagraphsBody(11, 1500, e.variant != 0);
  return ManyRunsBody(9, 2000, e.variant != 0);
}

TEST(ReplaceScale, LongRunsManyRunsAndMixedDocumentsGiveTheSameXmlAsBefore) {
  const std::vector<Request> requests = Requests();
  for (const Expected& e : kExpected) {
    const Request* q = nullptr;
    for (const Request& r : requests) {
      if (std::string_view(r.name) == e.request) q = &r;
    }
    ASSERT_NE(q, nullptr) << e.request;
    const auto [count, xml] = Apply(Body(e), *q, std::string_view(e.shape) == "paragraphs");
    EXPECT_EQ(count, e.count) << e.request << " " << e.shape << " " << e.variant;
    EXPECT_EQ(Fnv1a(xml), e.xmlHash) << e.request << " " << e.shape << " " << e.variant;
  }
}

TEST(ReplaceScale, EveryLetterOfALongRunDoubled) {
  const int n = 20000;
  ParsedDocument d(LongRunBodyOf(std::string(n, 'e')));
  ReplaceRequest r;
  r.findText = "e";
  r.replaceText = "ee";
  EXPECT_EQ(wordml::ReplaceAll(d.w, d.body, r, [&]() -> const wordml::StyleSheet& { return d.sheet; }), n);
  EXPECT_EQ(d.Xml(), LongRunBodyOf(std::string(2 * n, 'e')));
}

}  // namespace
}  // namespace plenwick::testing
