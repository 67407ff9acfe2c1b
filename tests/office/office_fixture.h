#pragma once
// Batch runs through the LibreOffice provider with a window-less host, on copies of
// documents in a private folder. Skips when the provider is not built or not installed.

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "../engine/engine_fixture.h"
#include "automation/provider_registry.h"
#include "engine/batch_engine.h"
#include "office/libreoffice_provider.h"
#include "office/office_process.h"

namespace plenwick::testing {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// True while any process of the office's group `pid` runs.
inline bool ProcessGroupAlive(int pid) { return office::ProcessGroupRunning(pid); }

class OfficeTest : public ::testing::Test {
 protected:
  static constexpr const char* kProgId = "Test.Office.Application";

  void SetUp() override {
#ifndef PLENWICK_HAVE_LIBREOFFICE
    GTEST_SKIP() << "LibreOffice provider not built (the LibreOffice SDK, libreoffice-dev, was "
                    "not found): LibreOffice tests skipped";
#else
    if (!office::LibreOfficeAvailable()) {
      GTEST_SKIP() << "LibreOffice is not installed (libreoffice-writer-nogui): LibreOffice "
                      "tests skipped";
    }
#endif
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) c = c == '/' ? '_' : c;  // parameterised names hold a slash
    folder = fs::temp_directory_path() /
             ("plenwick-office-test-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    automation::RegisterProvider(kProgId, "LibreOffice under test", 0, [this] {
      application = office::CreateLibreOfficeApplication(options);
      return application;
    });
  }

  void TearDown() override {
    automation::UnregisterProvider(kProgId, "LibreOffice under test");
    if (!application.isEmpty()) {
      const auto pids = Info().startedProcessIds;
      application.Clear();  // the application's end also ends its office
      for (int pid : pids) EXPECT_FALSE(ProcessGroupAlive(pid)) << "office " << pid << " survived";
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Copies a file into the test folder under `name` and returns the copy's path.
  std::string Copy(const fs::path& source, const std::string& name) {
    const fs::path target = folder / name;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    return target.string();
  }
  std::string Sample(const std::string& extension) {
    return Copy(fs::path(PLENWICK_OFFICE_TEST_DATA) / ("sample." + extension),
                "sample." + extension);
  }

  office::OfficeProcessInfo Info() {
    return office::InspectLibreOfficeApplication(application);
  }

  office::OfficeOptions options;
  automation::Variant application;  // kept to inspect the office process
  fs::path folder;
  RunSetup host;
  SetupRun engine{host, kProgId};
};

}  // namespace plenwick::testing
