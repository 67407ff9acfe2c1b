// Real documents through LibreOffice: the corpus's Word 97-2003 files, the RC4-encrypted
// ones with their passwords, passwords put on plain files, and an office that hangs or
// crashes in the middle of a run.

#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <map>

#include "office/document_kind.h"
#include "office_fixture.h"

namespace plenwick::testing {
namespace {

using automation::Variant;
const fs::path kCorpus = PLENWICK_CORPUS;
constexpr const char* kCrashMessage =
    "LibreOffice stopped unexpectedly; it will be restarted for the next document";
constexpr const char* kWord6Message =
    "LibreOffice cannot write Word 6.0/95 documents; the document was left unchanged";
constexpr const char* kWrongPassword = "The password is incorrect. The document cannot be opened.";

// The words of a document's main text, read through a fresh LibreOffice application.
int32_t WordsOf(const std::string& path, const std::string& password) {
  Variant app = office::CreateLibreOfficeApplication();
  int32_t words = -1;
  try {
    app.Get("Documents").CallNamed("Open", {{"FileName", Variant(path)},
                                            {"PasswordDocument", Variant(password)}});
    words = app.Get("ActiveDocument").Call("ComputeStatistics", {Variant(0)}).toInt32();
  } catch (...) {
    app.Call("Quit");
    throw;
  }
  app.Call("Quit");
  return words;
}

class CorpusTest : public OfficeTest {};

TEST_F(CorpusTest, EveryWord97DocumentIsProcessedAndNoneIsHalfWritten) {
  std::map<std::string, std::string> before;
  for (const auto& entry : fs::directory_iterator(kCorpus / "doc")) {
    if (entry.path().extension() != ".doc") continue;
    const std::string copy = Copy(entry.path(), entry.path().filename().string());
    before[copy] = ReadBytes(copy);
    host.rows.push_back({copy});
  }
  ASSERT_GT(host.rows.size(), 150u);
  host.AddTask(engine::tkWordCount).IncludeNotes = true;
  host.AddTask(engine::tkLetterCount);
  auto& replace = host.AddTask(engine::tkReplaceText);
  replace.FindText = "and";
  replace.ReplaceText = "und";
  host.AddTask(engine::tkSetFontSize).Size = 11;
  engine.Run();

  int failed = 0, refused = 0, crashed = 0;
  for (size_t i = 0; i < engine.Outcomes().size(); ++i) {
    const std::string& path = engine.ReportLines()[3 * i];
    const auto& outcome = engine.Outcomes()[i];
    if (outcome.failed) {
      // Only Word 6.0/95 files, which the office cannot write, and files its export would
      // lose content of may fail; they stay as they were.
      const bool wouldLose = outcome.error.rfind("LibreOffice would drop ", 0) == 0 &&
                             outcome.error.find("; the document was left unchanged") != std::string::npos;
      if (wouldLose) {
        ++refused;
      } else if (outcome.error == kCrashMessage) {
        // The office itself falls over now and then on a loaded machine: that document
        // fails whole and the office is started afresh for the next.
        ++crashed;
      } else {
        ++failed;
        EXPECT_EQ(outcome.error, kWord6Message) << path;
      }
      EXPECT_EQ(ReadBytes(path), before[path]) << path;
    } else {
      EXPECT_EQ(office::SniffDocumentKind(path), office::DocumentKind::Word97) << path;
    }
  }
  EXPECT_LT(failed, 20);
  EXPECT_LT(refused, 20);
  EXPECT_GT(engine.TotalWords(), 100000);
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename().string().find(".plenwick-"), std::string::npos)
        << "temporary file left: " << entry.path();
  }
  EXPECT_LT(crashed, 3);
  EXPECT_EQ(Info().starts, 1 + crashed);  // a restart for each crash, none otherwise
}

// Documents that begin with a table: its words count like any others (the figures are
// the built-in reader's, which reads the same text).
TEST_F(CorpusTest, ATableADocumentBeginsWithIsCounted) {
  const std::pair<const char*, int32_t> cases[] = {
      {"poi__test-data__document__innertable.doc", 14},
      {"poi__test-data__document__simple-table2.doc", 27},
      {"poi__test-data__document__table-merges.doc", 11},
  };
  for (const auto& [file, words] : cases) {
    const fs::path doc = kCorpus / "doc" / file;
    if (!fs::exists(doc)) GTEST_SKIP() << "corpus not found: " << doc;
    EXPECT_EQ(WordsOf(doc.string(), ""), words) << file;
  }
}

TEST_F(CorpusTest, EncryptedDocumentsOpenWithTheirPasswordsAndStayEncrypted) {
  struct Case {
    const char* file;
    const char* password;
    const char* word;  // a word of the document, removed by the run
  };
  const Case cases[] = {
      {"msoffcrypto__tests__inputs__rc4cryptoapi_password.doc", "Password1234_", "lorem"},
      {"poi__test-data__document__password_password_cryptoapi.doc", "password", "This"},
      {"poi__test-data__document__password_tika_binaryrc4.doc", "tika", "This"},
  };
  for (const auto& c : cases) {
    const std::string doc = Copy(kCorpus / "encrypted" / c.file, c.file);
    RunSetup one;
    one.rows = {{doc}};
    one.password = c.password;
    one.AddTask(engine::tkWordCount);
    one.AddTask(engine::tkReplaceText).FindText = c.word;
    SetupRun run(one, kProgId);
    run.Run();
    ASSERT_EQ(run.FailedCount(), 0) << c.file << ": " << run.Outcomes()[0].error;
    EXPECT_GT(run.WordCount(), 0) << c.file;
    EXPECT_TRUE(office::IsPasswordProtected(doc, office::DocumentKind::Word97)) << c.file;
    EXPECT_EQ(WordsOf(doc, c.password), run.WordCount() - 1) << c.file;
    try {
      WordsOf(doc, "not the password");
      ADD_FAILURE() << c.file << " opened with a wrong password";
    } catch (const automation::AutomationError& e) {
      EXPECT_STREQ(e.what(), kWrongPassword);
    }
  }
}

TEST_F(CorpusTest, AWrongOrMissingPasswordFailsClearlyAndLeavesTheFileAlone) {
  const std::string unknown = Copy(kCorpus / "encrypted/poi__test-data__document__PasswordProtected.doc", "a.doc");
  const std::string known = Copy(kCorpus / "encrypted/poi__test-data__document__password_tika_binaryrc4.doc", "b.doc");
  const std::string plain = Sample("doc");
  const std::string unknownBytes = ReadBytes(unknown), knownBytes = ReadBytes(known);
  host.rows = {{unknown}, {known}, {plain}};
  host.password = "";
  host.AddTask(engine::tkWordCount);
  engine.Run();
  ASSERT_EQ(engine.Outcomes().size(), 3u);
  EXPECT_EQ(engine.Outcomes()[0].error, kWrongPassword);
  EXPECT_EQ(engine.Outcomes()[1].error, kWrongPassword);
  EXPECT_FALSE(engine.Outcomes()[2].failed) << engine.Outcomes()[2].error;
  EXPECT_EQ(ReadBytes(unknown), unknownBytes);
  EXPECT_EQ(ReadBytes(known), knownBytes);
}

TEST_F(CorpusTest, APasswordPutOnPlainDocumentsEncryptsThoseThatCanHoldOne) {
  const std::string doc = Sample("doc"), odt = Sample("odt"), rtf = Sample("rtf");
  host.rows = {{doc}, {odt}, {rtf}};
  host.password = "s3cret";
  engine.Run();
  ASSERT_EQ(engine.FailedCount(), 0);
  EXPECT_TRUE(office::IsPasswordProtected(doc, office::DocumentKind::Word97));
  EXPECT_TRUE(office::IsPasswordProtected(odt, office::DocumentKind::OpenDocumentText));
  EXPECT_EQ(WordsOf(doc, "s3cret"), 27);
  EXPECT_EQ(WordsOf(odt, "s3cret"), 27);
  // RTF has no encryption: as Word does, the password is dropped there.
  EXPECT_EQ(office::SniffDocumentKind(rtf), office::DocumentKind::Rtf);
  EXPECT_EQ(WordsOf(rtf, ""), 27);
}

class UnattendedTest : public OfficeTest {
 protected:
  void RunWith(int signal, const std::string& expected) {
    options.documentSeconds = 5;
    RunSetup setup;
    for (const char* name : {"a", "b", "c"}) {
      setup.rows.push_back({Copy(fs::path(PLENWICK_OFFICE_TEST_DATA) / "sample.doc",
                                 std::string(name) + ".doc")});
    }
    setup.AddTask(engine::tkWordCount);
    SetupRun run(setup, kProgId);
    // Something happens to the office while the second document is open.
    int target = 0;
    run.onSaving = [&](size_t index) {
      if (index != 1) return;
      target = Info().processId;
      kill(-target, signal);
    };
    run.Run();
    ASSERT_EQ(run.Outcomes().size(), 3u);
    EXPECT_FALSE(run.Outcomes()[0].failed) << run.Outcomes()[0].error;
    EXPECT_EQ(run.Outcomes()[1].error, expected);
    EXPECT_FALSE(run.Outcomes()[2].failed) << run.Outcomes()[2].error;
    EXPECT_EQ(run.ReportLines()[7], "27");  // the third document was counted
    EXPECT_EQ(Info().starts, 2);
    EXPECT_FALSE(ProcessGroupAlive(target));
  }
};

TEST_F(UnattendedTest, AHungOfficeIsEndedAndRestartedAndTheRunGoesOn) {
  RunWith(SIGSTOP, "LibreOffice did not finish the document within 5 seconds; it was ended "
                   "and will be restarted");
}

TEST_F(UnattendedTest, ACrashedOfficeIsRestartedAndTheRunGoesOn) {
  RunWith(SIGKILL, kCrashMessage);
}

TEST_F(UnattendedTest, TheOfficeIsRestartedAfterItsShareOfDocuments) {
  options.restartAfterDocuments = 2;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    host.rows.push_back({Copy(fs::path(PLENWICK_OFFICE_TEST_DATA) / "sample.rtf",
                              std::string(name) + ".rtf")});
  }
  host.AddTask(engine::tkWordCount);
  engine.Run();
  EXPECT_EQ(engine.FailedCount(), 0);
  EXPECT_EQ(Info().starts, 3);
  EXPECT_EQ(Info().documents, 5);
}

}  // namespace
}  // namespace plenwick::testing
