// plenwick-batch when the machine or the user gets in the way: Ctrl-C or SIGTERM in the
// middle of a run, a file-size limit or a full disk during a save. Every document ends
// either as it was or fully written, no temporary file is left, a failed document is
// reported with its reason, and the run goes on.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <thread>
#include <vector>

#include "docx_builder.h"

namespace plenwick::testing {
namespace {

namespace fs = std::filesystem;

const fs::file_time_type kPast = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);

// plenwick-batch running in a child process, its standard output in a pipe.
class BatchProcess {
 public:
  BatchProcess(const std::vector<std::string>& arguments, std::optional<rlim_t> fileSizeLimit = {}) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::close(out[1]);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 2);
      if (fileSizeLimit) {
        rlimit limit{*fileSizeLimit, *fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      std::vector<char*> argv = {const_cast<char*>(PLENWICK_BATCH)};
      for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(PLENWICK_BATCH, argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    out_ = out[0];
  }
  void Signal(int signal) { ::kill(pid_, signal); }
  // Reads the output to its end and waits: the exit status, or -signal when killed.
  int Finish(std::string& output) {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(out_, buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(n));
    ::close(out_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

std::vector<std::string> Tasks(const std::string& find, const std::string& replacement) {
  return {"--task",
          "{\"kind\":\"tkReplaceText\",\"FindText\":\"" + find + "\",\"ReplaceText\":\"" + replacement + "\"}",
          "--task", "{\"kind\":\"tkWordCount\"}"};
}

const std::string kBody = DocumentXml("<w:p><w:r><w:t>the cat and the dog</w:t></w:r></w:p>");

// A package of about 300 KB that does not compress.
void WriteLargeDocument(const fs::path& path) {
  std::string noise(300000, '\0');
  uint32_t x = 2463534242u;
  for (char& c : noise) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x);
  }
  WritePackage(path, {{"word/document.xml", kBody}, {"word/media/noise.bin", noise}});
}

int FilesIn(const fs::path& folder) {
  return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class InterruptedRun : public ::testing::TestWithParam<int> {};

TEST_P(InterruptedRun, FinishesTheCurrentDocumentAndReportsWhatWasDone) {
  TempFolder folder;
  constexpr int kDocuments = 3000;
  WritePackage(folder / "template.docx", {{"word/document.xml", kBody}});
  const std::string original = ReadFile(folder / "template.docx");
  fs::remove(folder / "template.docx");
  std::vector<fs::path> documents;
  for (int i = 0; i < kDocuments; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "d%04d.docx", i);
    documents.push_back(folder / name);
    WriteFile(documents.back(), original);
    fs::last_write_time(documents.back(), kPast);
  }
  std::vector<std::string> args = Tasks("the", "a");
  args.push_back(folder.path().string());
  BatchProcess batch(args);
  // Once the first document is written the run is under way: interrupt it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (fs::last_write_time(documents.front()) == kPast && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  batch.Signal(GetParam());
  std::string out;
  const int status = batch.Finish(out);
  EXPECT_EQ(status, 128 + GetParam()) << out.substr(0, 2000);

  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex("Run interrupted after (\\d+) of (\\d+) documents\\.\n")))
      << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
  const int done = std::stoi(m[1]);
  EXPECT_EQ(std::stoi(m[2]), kDocuments);
  EXPECT_GE(done, 1);
  EXPECT_LT(done, kDocuments);
  EXPECT_NE(out.find("Totals: " + std::to_string(done * 5) + " words and 0 letters in " +
                     std::to_string(done) + " documents"),
            std::string::npos);
  // The documents reported are written whole; the rest are as they were.
  int written = 0;
  for (const auto& d : documents) {
    if (fs::last_write_time(d) == kPast) {
      EXPECT_EQ(ReadFile(d), original) << d;
    } else {
      ++written;
      EXPECT_NE(ReadEntry(d, "word/document.xml").find("a cat and a dog"), std::string::npos) << d;
    }
  }
  EXPECT_EQ(written, done);
  EXPECT_EQ(FilesIn(folder.path()), kDocuments);  // no temporary file left
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedRun, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "SIGINT" : "SIGTERM"; });

// Checks a run over small.docx, large.docx and tiny.docx whose large document could not
// be saved: it failed with `reason` and kept its bytes; the others were written.
void ExpectOnlyTheLargeDocumentFailed(const fs::path& folder, const std::string& largeBefore,
                                      int status, const std::string& out, const std::string& reason) {
  EXPECT_EQ(status, 1) << out;
  EXPECT_NE(out.find(reason), std::string::npos) << out;
  EXPECT_NE(out.find("1 of 3 documents failed"), std::string::npos) << out;
  EXPECT_EQ(ReadFile(folder / "large.docx"), largeBefore);
  EXPECT_EQ(fs::last_write_time(folder / "large.docx"), kPast);
  for (const char* name : {"small.docx", "tiny.docx"}) {
    EXPECT_NE(ReadEntry(folder / name, "word/document.xml").find("a cat and a dog"), std::string::npos)
        << name;
  }
  EXPECT_EQ(FilesIn(folder), 3);
}

void WriteThreeDocuments(const fs::path& folder) {
  WritePackage(folder / "small.docx", {{"word/document.xml", kBody}});
  WriteLargeDocument(folder / "large.docx");
  WritePackage(folder / "tiny.docx", {{"word/document.xml", kBody}});
  fs::last_write_time(folder / "large.docx", kPast);
}

TEST(PlenwickBatchFaults, AFileSizeLimitFailsTheSaveThatMeetsItAndTheRunGoesOn) {
  TempFolder folder;
  WriteThreeDocuments(folder.path());
  const std::string large = ReadFile(folder / "large.docx");
  std::vector<std::string> args = Tasks("the", "a");
  args.push_back(folder.path().string());
  BatchProcess batch(args, rlim_t{64 * 1024});
  std::string out;
  const int status = batch.Finish(out);
  ExpectOnlyTheLargeDocumentFailed(folder.path(), large, status, out,
                                   "the file would be larger than this program may write");
}

TEST(PlenwickBatchFaults, AFullDiskFailsTheSaveThatMeetsItAndTheRunGoesOn) {
  // A small file system of its own: needs the right to mount one (skipped elsewhere).
  TempFolder folder;
  const fs::path disk = folder / "disk";
  fs::create_directories(disk);
  if (::geteuid() != 0 ||
      std::system(("mount -t tmpfs -o size=512k tmpfs '" + disk.string() + "' 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "cannot mount a small file system here";
  }
  WriteThreeDocuments(disk);
  const std::string large = ReadFile(disk / "large.docx");
  std::vector<std::string> args = Tasks("the", "a");
  // One worker: two saves in flight at once would share the little space left, and which
  // of them meets the full disk would depend on timing.
  args.insert(args.end(), {"--jobs", "1", disk.string()});
  BatchProcess batch(args);
  std::string out;
  const int status = batch.Finish(out);
  ExpectOnlyTheLargeDocumentFailed(disk, large, status, out, "the disk is full");
  EXPECT_EQ(std::system(("umount '" + disk.string() + "'").c_str()), 0);
}

// An encrypted package whose compound file also holds a stub WordDocument stream goes to
// the built-in engine, opens with its password and, only counted, is not written.
TEST(PlenwickBatchFaults, AnEncryptedPackageWithAStubWordStreamIsCountedUnchanged) {
  const fs::path sample = fs::path(PLENWICK_CORPUS_DIR) / "encrypted" /
                          "poi__test-data__document__bug53475-password-is-solrcell.docx";
  if (!fs::exists(sample)) GTEST_SKIP() << "corpus not found: " << sample;
  TempFolder folder;
  const fs::path copy = folder / "solrcell.docx";
  fs::copy_file(sample, copy);
  fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write);
  fs::last_write_time(copy, kPast);
  BatchProcess batch({"--json", "--password", "solrcell", "--task", "{\"kind\":\"tkWordCount\"}",
                      copy.string()});
  std::string out;
  EXPECT_EQ(batch.Finish(out), 0) << out;
  EXPECT_NE(out.find("\"status\":\"ok\""), std::string::npos) << out;
  EXPECT_EQ(out.find("\"words\":null"), std::string::npos) << out;
  EXPECT_EQ(ReadFile(copy), ReadFile(sample));
  EXPECT_EQ(fs::last_write_time(copy), kPast);
}

}  // namespace
}  // namespace plenwick::testing
