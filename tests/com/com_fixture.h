#pragma once
// Batch runs through the COM provider against the fake Word, in the test process or in
// fake_word_server.exe. Each test reads what the fake received through a control object
// of its own server, which also keeps that server running between tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "com/com_provider.h"
#include "engine/batch_engine.h"
#include "engine_fixture.h"
#include "util/deadline_watchdog.h"

namespace plenwick::testing {

using Lines = std::vector<std::string>;

struct FakeServer {
  const char* name;
  const char* progId;
  const char* controlProgId;  // null: control objects of this process
};

inline void PrintTo(const FakeServer& server, std::ostream* out) { *out << server.name; }

inline const FakeServer kInProcServer{"InProcess", "Plenwick.FakeWord.InProc", nullptr};
inline const FakeServer kLocalServer{"OutOfProcess", "Plenwick.FakeWord.Local",
                                     "Plenwick.FakeWord.LocalControl"};

// A control object of the server, created on first use and kept until ReleaseControls.
automation::Variant& Control(const FakeServer& server);
void ReleaseControls();

class ComTest : public ::testing::TestWithParam<FakeServer> {
 protected:
  ComTest();
  ~ComTest() override;

  // The fake's record: 0 puts and calls, 1 also gets, 2 also lookups.
  Lines Log(int level = 0);
  void Script(const std::string& key, const automation::Variant& value);
  void FailAt(const std::string& prefix, const std::string& description, int occurrence = 1,
              int32_t scode = static_cast<int32_t>(0x800A1066));
  int32_t LiveObjects();
  int32_t Starts() { return control_.Get("FakeStarts").toInt32(); }
  int32_t Rejected() { return control_.Get("FakeRejected").toInt32(); }
  // Registers the provider again with these limits.
  void UseOptions(const com::ComOptions& options);
  // Creates a document file in the test's folder and returns its path.
  std::string Document(const std::string& name);
  // The lines the tasks made: between the password put and the save.
  Lines TaskLines(const Lines& all);

  // A test that does not finish in time (a call into a fake that never returns) fails
  // the program with its name, rather than holding it until the runner gives up.
  util::DeadlineWatchdog guard_;
  const std::string progId_;
  automation::Variant control_;
  RunSetup host;
  SetupRun engine;
  std::filesystem::path folder_;
};

inline std::string ServerName(const ::testing::TestParamInfo<FakeServer>& info) {
  return info.param.name;
}

#define PLENWICK_ON_BOTH_SERVERS(suite)                                                  \
  INSTANTIATE_TEST_SUITE_P(Fake, suite, ::testing::Values(kInProcServer, kLocalServer), \
                           ServerName)

}  // namespace plenwick::testing
