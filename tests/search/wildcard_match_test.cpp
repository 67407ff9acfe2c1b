#include <gtest/gtest.h>

#include <QString>

#include "search/wildcard_match.h"

namespace plenwick::search {
namespace {

struct Case {
  const char16_t* pattern;
  const char16_t* name;
  bool matches;
};

TEST(WildcardMatchTest, Table) {
  const Case cases[] = {
      {u"*.doc", u"report.doc", true},
      {u"*.doc", u"REPORT.DOC", true},  // letter case never counts
      {u"*.doc", u"report.docx", true},  // the short extension of .docx is .doc
      {u"*.doc", u"report.dot", false},
      {u"*.doc", u".doc", true},
      {u"?.doc", u"a.doc", true},
      {u"?.doc", u"ab.doc", false},
      {u"a*b*c", u"aXXbYc", true},
      {u"a*b*c", u"aXXbYcd", false},
      {u"*a", u"banana", true},
      {u"*", u"anything", true},
      {u"**", u"x", true},
      {u"*.docx;*.rtf", u"a.rtf", true},  // ";" separates patterns
      {u"*.docx;*.rtf", u"a.odt", false},
      {u"*.*", u"README", true},
      {u"*.DOC", u"ärger.docx", true},
      {u"", u"a.doc", false},
      {u"Ärger*", u"ärgerlich.doc", true},
      {u"[ab].doc", u"a.doc", false},  // brackets are plain characters
      {u"[ab].doc", u"[AB].doc", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.pattern).toStdString() + " ~ " +
                 QString::fromUtf16(c.name).toStdString());
    EXPECT_EQ(WildcardMatch(QStringView(c.pattern), QStringView(c.name)), c.matches);
  }
}

}  // namespace
}  // namespace plenwick::search
