// Saving through the built-in engine's surface never damages a file: a document no call
// changed, with its protection as it was, is not written at all; a file another program
// changed, replaced or removed since it was read is not overwritten; a folder that cannot
// be written and a failed write leave the document as it was, with no temporary file
// beside it.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "automation/provider_registry.h"
#include "docx_builder.h"
#include "wordml/builtin_engine.h"

namespace plenwick::testing {
namespace {

namespace fs = std::filesystem;
using automation::EmptyParam;
using automation::Variant;

const fs::file_time_type kPast = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);

class SaveSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wordml::RegisterBuiltInEngine();
    word = automation::CreateOleObject("Word.Application");
    path = (folder / "doc.docx").string();
    WritePackage(path, {{"word/document.xml",
                         DocumentXml("<w:p><w:r><w:t>the cat and the dog</w:t></w:r></w:p>")}});
  }

  void Open(const std::string& password = "") {
    word.Get("Documents").CallNamed("Open", {{"FileName", Variant(path).asRef()},
                                             {"PasswordDocument", Variant(password).asRef()}});
  }
  Variant Doc() { return word.Get("ActiveDocument"); }
  void Replace(const std::string& find, const std::string& replacement) {
    Variant f = word.Get("Selection").Get("Find");
    f.Put("Text", Variant(find));
    f.Get("Replacement").Put("Text", Variant(replacement));
    f.CallNamed("Execute", {{"Replace", Variant(int32_t{2})}});
  }
  // What the engine does with every document: password, tasks, save over itself, close.
  void Pass(const std::string& openPassword, const std::string& runPassword,
            const std::string& find = "") {
    Open(openPassword);
    Doc().Put("Password", Variant(runPassword));
    if (!find.empty()) Replace(find, "a");
    try {
      Doc().Call("SaveAs", {Variant(path).asRef()});
    } catch (...) {
      Doc().Call("Close", {Variant(0), EmptyParam(), EmptyParam()});
      throw;
    }
    Doc().Call("Close", {Variant(0), EmptyParam(), EmptyParam()});
  }
  // Marks the file's current version with an old modification time.
  std::string Mark() {
    fs::last_write_time(path, kPast);
    return ReadFile(path);
  }
  bool Untouched(const std::string& bytes) {
    return ReadFile(path) == bytes && fs::last_write_time(path) == kPast;
  }
  int FilesInFolder() {
    return static_cast<int>(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()));
  }

  TempFolder folder;
  std::string path;
  Variant word;
};

TEST_F(SaveSafetyTest, WritesOnlyWhenTheContentOrTheProtectionChanges) {
  struct Case {
    const char* name;
    const char* protectedWith;  // the file is encrypted with this first ("" stays clear)
    const char* runPassword;
    const char* find;  // a replace that hits ("" none; "zebra" finds nothing)
    bool written;
  };
  const Case cases[] = {
      {"clear, counted", "", "", "", false},
      {"clear, replace without a hit", "", "", "zebra", false},
      {"clear, replaced", "", "", "the", true},
      {"clear, run password", "", "secret", "", true},
      {"encrypted, same password", "secret", "secret", "", false},
      {"encrypted, same password, replaced", "secret", "secret", "the", true},
      {"encrypted, other password", "secret", "other", "", true},
      {"encrypted, protection removed", "secret", "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WritePackage(path, {{"word/document.xml",
                         DocumentXml("<w:p><w:r><w:t>the cat and the dog</w:t></w:r></w:p>")}});
    if (*c.protectedWith) Pass("", c.protectedWith);
    const std::string before = Mark();
    Pass(c.protectedWith, c.runPassword, c.find);
    EXPECT_EQ(!Untouched(before), c.written);
    EXPECT_EQ(FilesInFolder(), 1);
    if (c.written && *c.runPassword) {
      // Written encrypted: opens with the run's password only.
      EXPECT_ANY_THROW(Open(""));
      EXPECT_NO_THROW(Pass(c.runPassword, c.runPassword));
    }
  }
}

TEST_F(SaveSafetyTest, AFileChangedOnDiskSinceItWasReadIsNotOverwritten) {
  struct Case {
    const char* name;
    void (*change)(const std::string& path);
    const char* reason;
  };
  const Case cases[] = {
      {"deleted", [](const std::string& p) { fs::remove(p); }, "deleted or moved"},
      {"replaced", [](const std::string& p) {
         WriteFile(p + ".new", "another program's document");
         fs::rename(p + ".new", p);
       }, "changed or replaced"},
      {"written in place", [](const std::string& p) {
         std::ofstream(p, std::ios::binary | std::ios::app) << "more";
       }, "changed or replaced"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WritePackage(path, {{"word/document.xml",
                         DocumentXml("<w:p><w:r><w:t>the cat and the dog</w:t></w:r></w:p>")}});
    Mark();
    Open();
    Replace("the", "a");
    c.change(path);
    const bool existed = fs::exists(path);
    const std::string now = existed ? ReadFile(path) : "";
    try {
      Doc().Call("SaveAs", {Variant(path).asRef()});
      ADD_FAILURE() << "saved over a file that changed";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("left as it is"), std::string::npos) << e.what();
    }
    Doc().Call("Close", {Variant(0), EmptyParam(), EmptyParam()});
    EXPECT_EQ(fs::exists(path), existed);
    if (existed) {
      EXPECT_EQ(ReadFile(path), now);
    }
    EXPECT_EQ(FilesInFolder(), existed ? 1 : 0);
  }
}

TEST_F(SaveSafetyTest, AReadOnlyDocumentIsCountedUntouchedOrWrittenWholeAndStaysReadOnly) {
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const std::string before = Mark();
  fs::permissions(path, readOnly);
  EXPECT_NO_THROW(Pass("", ""));
  EXPECT_TRUE(Untouched(before));
  EXPECT_NO_THROW(Pass("", "", "the"));
  EXPECT_NE(ReadEntry(path, "word/document.xml").find("a cat and a dog"), std::string::npos);
  EXPECT_EQ(fs::status(path).permissions(), readOnly);
  EXPECT_EQ(FilesInFolder(), 1);
}

// A folder nobody may write in: its permissions for an ordinary user; a read-only mount
// for an administrator, whom permissions do not stop (skipped where mounting is refused).
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& folder) : folder_(folder) {
    if (::geteuid() != 0) {
      fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
      ok_ = true;
      return;
    }
    const std::string copy = (folder_.parent_path() / (folder_.filename().string() + ".keep")).string();
    const std::string q = "'" + folder_.string() + "'";
    ok_ = std::system(("cp -a " + q + " '" + copy + "' && mount -t tmpfs -o size=1m tmpfs " + q +
                       " 2>/dev/null && cp -a '" + copy + "'/. " + q + " && mount -o remount,ro " +
                       q + " && rm -rf '" + copy + "'").c_str()) == 0;
    mounted_ = ok_ || std::system(("mountpoint -q " + q).c_str()) == 0;
  }
  ~ReadOnlyFolder() {
    if (mounted_) {
      if (std::system(("umount '" + folder_.string() + "'").c_str()) != 0) ADD_FAILURE() << "umount";
    } else if (ok_) {
      fs::permissions(folder_, fs::perms::owner_all);
    }
  }
  bool ok() const { return ok_; }

 private:
  fs::path folder_;
  bool ok_ = false, mounted_ = false;
};

TEST_F(SaveSafetyTest, AFolderThatCannotBeWrittenLeavesTheDocumentAsItWas) {
  Mark();
  ReadOnlyFolder readOnly(folder.path());
  if (!readOnly.ok()) GTEST_SKIP() << "no way to make a read-only folder here";
  const std::string before = ReadFile(path);
  Open();
  Replace("the", "a");
  try {
    Doc().Call("SaveAs", {Variant(path).asRef()});
    ADD_FAILURE() << "saved into a read-only folder";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("folder cannot be written"), std::string::npos) << e.what();
  }
  Doc().Call("Close", {Variant(0), EmptyParam(), EmptyParam()});
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(SaveSafetyTest, AWriteThatHitsTheFileSizeLimitLeavesTheDocumentAsItWas) {
  // A package too large for the limit: one stored part of incompressible bytes.
  std::string noise(200000, '\0');
  uint32_t x = 12345;
  for (char& c : noise) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  WritePackage(path, {{"word/document.xml",
                       DocumentXml("<w:p><w:r><w:t>the cat and the dog</w:t></w:r></w:p>")},
                      {"word/media/noise.bin", noise}});
  const std::string before = Mark();
  Open();
  Replace("the", "a");
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  try {
    Doc().Call("SaveAs", {Variant(path).asRef()});
  } catch (const std::exception& e) {
    error = e.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  Doc().Call("Close", {Variant(0), EmptyParam(), EmptyParam()});
  EXPECT_NE(error.find("larger than this program may write"), std::string::npos) << error;
  EXPECT_TRUE(Untouched(before));
  EXPECT_EQ(FilesInFolder(), 1);  // no temporary file left
}

}  // namespace
}  // namespace plenwick::testing
