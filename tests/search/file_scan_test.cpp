// The folder search without any window: what is reported, in which order, and that a
// stopped or destroyed search delivers nothing more.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

#include "scan_test_app.h"
#include "search/mfile_scan.h"
#include "search/search_thread.h"

namespace plenwick::search {
namespace {

template <typename Pred>
bool WaitFor(Pred done, int ms = 10000) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QThread::msleep(1);
  }
  return true;
}

void Settle(int ms) {
  WaitFor([] { return false; }, ms);
}

// What one search delivered.
struct Outcome {
  QStringList found;
  QStringList result;
  int readyCalls = 0;
  QObject* foundSender = nullptr;
  QObject* readySender = nullptr;
};

class FileScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    root = dir.path();
  }
  void TearDown() override {
    // Every worker ends and releases itself, whatever the test did to it.
    EXPECT_TRUE(WaitFor([] { return TSearchThread::LiveCount() == 0; }));
  }

  void Touch(const QString& relative) {
    const QString path = root + "/" + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  void Folder(const QString& relative) { QDir().mkpath(root + "/" + relative); }

  void Bind(TmFileScan& scan, Outcome& out) {
    scan.OnFileFound = [&out](QObject* sender, QString name) {
      out.foundSender = sender;
      out.found.append(name);
    };
    scan.OnReady = [&out](QObject* sender, const QStringList& result) {
      out.readySender = sender;
      out.result = result;
      ++out.readyCalls;
    };
  }

  Outcome Search(QStringList paths, QStringList filters, bool subDirs = true) {
    Outcome out;
    TmFileScan scan;
    scan.Paths = paths;
    scan.Filters = filters;
    scan.SubDirs = subDirs;
    Bind(scan, out);
    scan.Start();
    EXPECT_TRUE(WaitFor([&] { return out.readyCalls > 0; }));
    EXPECT_FALSE(scan.Searching());
    return out;
  }

  QStringList Rel(const QStringList& paths) const {
    QStringList out;
    for (const QString& p : paths) out.append(p.mid(root.size() + 1));
    return out;
  }

  QTemporaryDir dir;
  QString root;
};

TEST_F(FileScanTest, ReportsFolderPlusNameAndHandsTheSameListAtTheEnd) {
  Touch("a.doc");
  Touch("b.txt");
  Touch("sub/c.DOC");
  for (const QString& given : {root, root + "/"}) {
    SCOPED_TRACE(given.toStdString());
    const Outcome out = Search({given}, {"*.doc"});
    EXPECT_EQ(out.readyCalls, 1);
    EXPECT_EQ(out.found, out.result);
    QStringList sorted = out.found;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{root + "/a.doc", root + "/sub/c.DOC"}));
    // The sender is the worker, not the component.
    EXPECT_NE(out.foundSender, nullptr);
    EXPECT_EQ(out.foundSender, out.readySender);
    EXPECT_NE(qobject_cast<TSearchThread*>(out.readySender), nullptr);
  }
}

TEST_F(FileScanTest, WalksDepthFirstWithOwnMatchesBeforeSubfolders) {
  Touch("top1.doc");
  Touch("top2.doc");
  Touch("s1/x.doc");
  Touch("s1/deep/y.doc");
  Touch("s1/deep/deeper/z.doc");
  Touch("s2/u.doc");
  Touch("s2/inner/v.doc");
  const QStringList found = Rel(Search({root}, {"*.doc"}).found);
  ASSERT_EQ(found.size(), 7);
  EXPECT_EQ(QStringList(found.mid(0, 2)).filter("/").size(), 0) << found.join(' ').toStdString();
  // Each subfolder's subtree is one contiguous run, its own matches first.
  for (const QString& folder : {QString("s1/"), QString("s2/"), QString("s1/deep/")}) {
    SCOPED_TRACE(folder.toStdString());
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < found.size(); ++i) {
      if (!found[i].startsWith(folder)) continue;
      if (first < 0) first = i;
      last = i;
    }
    for (qsizetype i = first; i <= last; ++i) EXPECT_TRUE(found[i].startsWith(folder));
    EXPECT_EQ(found[first].count('/'), folder.count('/'));
  }
}

TEST_F(FileScanTest, ExcludedNamesAreNotFound) {
  for (const char* name : {"a.doc", "old_a.doc", "sub/OLD_b.doc", "sub/b.doc", "sub/old/c.doc",
                           "x.doc", "~x.doc"}) {
    Touch(name);
  }
  TmFileScan scan;
  Outcome out;
  scan.Paths = {root};
  scan.Filters = {"*.doc"};
  scan.Excludes = {"old*", "", "~*"};
  Bind(scan, out);
  scan.Start();
  ASSERT_TRUE(WaitFor([&] { return out.readyCalls > 0; }));
  QStringList found = Rel(out.found);
  found.sort();
  // Names are matched, not paths: a folder named "old" is still searched.
  EXPECT_EQ(found, (QStringList{"a.doc", "sub/b.doc", "sub/old/c.doc", "x.doc"}));
  EXPECT_EQ(out.result, out.found);
}

TEST_F(FileScanTest, WordsOwnerFilesAreNeverFound) {
  for (const char* name : {"report.docx", "~$report.docx", "sub/~$ficeReport.docx", "~report.docx",
                           "sub/a~$.docx"}) {
    Touch(name);
  }
  for (const char* filter : {"*.docx", "*", "~$*"}) {
    SCOPED_TRACE(filter);
    QStringList found = Rel(Search({root}, {filter}).found);
    found.sort();
    QStringList expected = QString(filter) == "~$*" ? QStringList{}
                                                    : QStringList{"report.docx", "sub/a~$.docx", "~report.docx"};
    if (QString(filter) == "*") expected.append("sub");
    expected.sort();
    EXPECT_EQ(found, expected);
  }
}

TEST_F(FileScanTest, StarReportsFoldersAndHiddenEntriesButNeverDots) {
  Touch(".hidden.doc");
  Touch("plain");
  Folder("sub.doc/inner");
  const QStringList found = Rel(Search({root}, {"*"}).found);
  QStringList sorted = found;
  sorted.sort();
  EXPECT_EQ(sorted, (QStringList{".hidden.doc", "plain", "sub.doc", "sub.doc/inner"}));
}

TEST_F(FileScanTest, WithoutSubfoldersOnlyTheFoldersOwnMatchesIncludingFolders) {
  Touch("a.doc");
  Touch("sub.doc/b.doc");
  QStringList found = Rel(Search({root}, {"*.doc"}, false).found);
  found.sort();
  EXPECT_EQ(found, (QStringList{"a.doc", "sub.doc"}));
  found = Rel(Search({root}, {"*.doc"}, true).found);
  found.sort();
  EXPECT_EQ(found, (QStringList{"a.doc", "sub.doc", "sub.doc/b.doc"}));
}

TEST_F(FileScanTest, EachFilterWalksTheWholeTreeInTurn) {
  Touch("a.doc");
  Touch("sub/b.doc");
  Touch("sub/c.rtf");
  const Outcome out = Search({root}, {"*.doc", "*"});
  const QStringList found = Rel(out.found);
  ASSERT_EQ(found.size(), 6);
  QStringList firstPass = found.mid(0, 2), secondPass = found.mid(2);
  firstPass.sort();
  secondPass.sort();
  EXPECT_EQ(firstPass, (QStringList{"a.doc", "sub/b.doc"}));
  EXPECT_EQ(secondPass, (QStringList{"a.doc", "sub", "sub/b.doc", "sub/c.rtf"}));
  EXPECT_EQ(out.result, out.found);  // duplicates kept
}

TEST_F(FileScanTest, EndArrivesWhenNothingIsFound) {
  Touch("a.txt");
  struct Row {
    const char* name;
    QStringList paths;
    QStringList filters;
  } rows[] = {
      {"no match", {root}, {"*.doc"}},
      {"missing folder", {root + "/gone"}, {"*"}},
      {"no paths", {}, {"*"}},
      {"no filters", {root}, {}},
      {"empty filter", {root}, {""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome out = Search(row.paths, row.filters);
    EXPECT_EQ(out.readyCalls, 1);
    EXPECT_TRUE(out.found.isEmpty());
    EXPECT_TRUE(out.result.isEmpty());
  }
}

TEST_F(FileScanTest, WorksOnCopiesTakenAtStart) {
  Touch("a.doc");
  Touch("b.txt");
  Outcome out;
  auto scan = std::make_unique<TmFileScan>();
  scan->Paths = {root};
  scan->Filters = {"*.doc"};
  Bind(*scan, out);
  scan->Start();
  scan->Filters[0] = "*.txt";
  scan->Paths.clear();
  ASSERT_TRUE(WaitFor([&] { return out.readyCalls > 0; }));
  EXPECT_EQ(Rel(out.found), QStringList{"a.doc"});
}

TEST_F(FileScanTest, StartWhileSearchingStartsNoSecondWalk) {
  Touch("a.doc");
  Outcome out;
  TmFileScan scan;
  scan.Paths = {root};
  scan.Filters = {"*.doc"};
  Bind(scan, out);
  scan.Start();
  scan.Start();
  ASSERT_TRUE(WaitFor([&] { return out.readyCalls > 0; }));
  Settle(100);
  EXPECT_EQ(out.readyCalls, 1);
  EXPECT_EQ(out.found.size(), 1);
  // A finished component is idle again and may walk once more.
  scan.Start();
  ASSERT_TRUE(WaitFor([&] { return out.readyCalls > 1; }));
  EXPECT_EQ(out.found.size(), 2);
}

TEST_F(FileScanTest, StopFromAHandlerEndsDeliveryAtOnce) {
  for (int i = 0; i < 30; ++i) Touch(QString("f%1.doc").arg(i));
  Outcome out;
  auto scan = std::make_unique<TmFileScan>();
  scan->Paths = {root};
  scan->Filters = {"*.doc"};
  Bind(*scan, out);
  scan->OnFileFound = [&](QObject*, QString name) {
    out.found.append(name);
    scan->Stop();
    scan->Stop();  // a second Stop does nothing
  };
  scan->Start();
  ASSERT_TRUE(WaitFor([&] { return !out.found.isEmpty(); }));
  Settle(200);
  EXPECT_EQ(out.found.size(), 1);
  EXPECT_EQ(out.readyCalls, 0);
  EXPECT_TRUE(scan->Halted());
  EXPECT_TRUE(scan->Searching());  // halted, never ended
  scan->Start();                   // a halted component starts nothing
  Settle(100);
  EXPECT_EQ(out.found.size(), 1);
  scan.reset();  // destroying right after Stop is safe
}

TEST_F(FileScanTest, StopDropsAHandOverThatIsAlreadyPosted) {
  Touch("a.doc");
  Outcome out;
  auto scan = std::make_unique<TmFileScan>();
  scan->Paths = {root};
  scan->Filters = {"*.doc"};
  Bind(*scan, out);
  scan->Start();
  QThread::msleep(100);  // the worker posts its first hand-over and waits
  scan->Stop();
  Settle(200);
  EXPECT_TRUE(out.found.isEmpty());
  EXPECT_EQ(out.readyCalls, 0);
}

TEST_F(FileScanTest, DestroyingTheComponentMidWalkDeliversNothingMore) {
  for (int i = 0; i < 30; ++i) Touch(QString("f%1.doc").arg(i));
  Outcome out;
  auto scan = std::make_unique<TmFileScan>();
  scan->Paths = {root};
  scan->Filters = {"*.doc"};
  Bind(*scan, out);
  scan->Start();
  ASSERT_TRUE(WaitFor([&] { return out.found.size() >= 3; }));
  scan.reset();
  const auto seen = out.found.size();
  Settle(200);
  EXPECT_EQ(out.found.size(), seen);
  EXPECT_EQ(out.readyCalls, 0);
}

TEST_F(FileScanTest, StopBeforeStartOnlyMarksTheComponent) {
  Touch("a.doc");
  Outcome out;
  TmFileScan scan;
  scan.Paths = {root};
  scan.Filters = {"*.doc"};
  Bind(scan, out);
  scan.Stop();
  EXPECT_TRUE(scan.Halted());
  scan.Start();
  scan.Stop();  // can no longer halt that walk
  ASSERT_TRUE(WaitFor([&] { return out.readyCalls > 0; }));
  EXPECT_EQ(out.found.size(), 1);
}

TEST_F(FileScanTest, ErrorInAHandlerEndsTheWalkWithoutEnd) {
  Touch("a.doc");
  Touch("b.doc");
  for (const bool withReceiver : {true, false}) {
    SCOPED_TRACE(withReceiver ? "error receiver" : "event loop");
    Outcome out;
    QString received;
    testing::ScanTestApp::Instance()->lastError.clear();
    TmFileScan scan;
    scan.Paths = {root};
    scan.Filters = {"*.doc"};
    Bind(scan, out);
    scan.OnFileFound = [&](QObject*, QString name) {
      out.found.append(name);
      throw std::runtime_error("disk gone");
    };
    if (withReceiver) {
      scan.OnHandlerError = [&](std::exception_ptr error) {
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          received = e.what();
        }
      };
    }
    scan.Start();
    ASSERT_TRUE(WaitFor([&] { return !out.found.isEmpty(); }));
    Settle(200);
    EXPECT_EQ(out.found.size(), 1);
    EXPECT_EQ(out.readyCalls, 0);
    EXPECT_TRUE(scan.Searching());
    EXPECT_EQ(withReceiver ? received : testing::ScanTestApp::Instance()->lastError, "disk gone");
  }
}

TEST_F(FileScanTest, WalkThroughCyclesOfLinksComesToAnEnd) {
  Touch("a/x.doc");
  Touch("b/y.doc");
  ASSERT_TRUE(QFile::link(root, root + "/a/up"));
  ASSERT_TRUE(QFile::link(root + "/a", root + "/b/toA"));
  ASSERT_TRUE(QFile::link(root + "/b", root + "/a/toB"));
  ASSERT_TRUE(QFile::link(".", root + "/b/self"));
  const Outcome out = Search({root}, {"*"});
  EXPECT_EQ(out.readyCalls, 1);
  const QStringList found = Rel(out.found);
  // Links are reported as entries; each real file is reached, and nothing endlessly.
  EXPECT_TRUE(found.contains("a/up"));
  EXPECT_TRUE(found.contains("b/self"));
  EXPECT_TRUE(found.contains("a/x.doc"));
  EXPECT_TRUE(found.contains("b/y.doc"));
  EXPECT_LT(found.size(), 40);
}

}  // namespace
}  // namespace plenwick::search
