// Column alignment: leaders, trimming, lines left alone, widths in characters.

#include <gtest/gtest.h>

#include "util/corvel_strings.h"

namespace plenwick::util {
namespace {

using Lines = std::vector<std::string>;

struct AlignCase {
  const char* name;
  Lines lines;
  std::string fill, separator;
  int32_t extra;
  Lines expected;
  int32_t width;
};

TEST(AlignColumnsTest, Table) {
  const AlignCase cases[] = {
      {"widest gets extra plus one fills", {"ab:1", "abcd:2"}, ".", ":", 4,
       {"ab.......:1", "abcd.....:2"}, 4},
      {"lines without separator untouched and add no width",
       {"a long line without it", "", "x:y"}, ".", ":", 0,
       {"a long line without it", "", "x.:y"}, 1},
      {"first occurrence is the separator", {"a:b:c", "bb:c"}, ".", ":", 0,
       {"a..:b:c", "bb.:c"}, 2},
      {"both parts trimmed at their ends only", {" \t a \x01:  b \r"}, ".", ":", 1,
       {"a..:  b"}, 1},
      {"separator first: empty left part", {":x", "ab:y"}, "-", ":", 0,
       {"---:x", "ab-:y"}, 2},
      {"multi-character fill and separator", {"a=>1", "abc=>2"}, "._", "=>", 1,
       {"a._._._._=>1", "abc._._=>2"}, 3},
      {"negative extra leaves narrower lines without leader", {"abcd:1", "a:2"}, ".", ":", -3,
       {"abcd:1", "a.:2"}, 4},
      {"empty separator occurs nowhere", {"a:b"}, ".", "", 4, {"a:b"}, 0},
      {"empty fill gives no leader", {"a:b", "ccc:d"}, "", ":", 2, {"a:b", "ccc:d"}, 3},
      {"width counts characters, not bytes", {"\xC3\xA9t\xC3\xA9:1", "abcd:2"}, ".", ":", 0,
       {"\xC3\xA9t\xC3\xA9..:1", "abcd.:2"}, 4},
      {"no lines", {}, ".", ":", 4, {}, 0},
  };
  const TCorvelStrings strings;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines = c.lines;
    EXPECT_EQ(strings.AlignColumns(&lines, c.fill, c.separator, c.extra), c.width);
    EXPECT_EQ(lines, c.expected);
  }
}

TEST(AlignColumnsTest, AbsentListGivesZero) {
  EXPECT_EQ(TCorvelStrings().AlignColumns(nullptr, ".", ":", 4), 0);
}

TEST(AlignColumnsTest, SeparatorLandsInOneColumn) {
  Lines lines = {"Date / Time: 2009-03-17 14:03:27", "Word/letters count summary:", "",
                 "a.doc:12 / 60"};
  EXPECT_EQ(TCorvelStrings().AlignColumns(&lines, ".", ":", 4), 26);
  for (const auto& line : {lines[0], lines[1], lines[3]}) EXPECT_EQ(line.find(':'), 31u) << line;
}

}  // namespace
}  // namespace plenwick::util
