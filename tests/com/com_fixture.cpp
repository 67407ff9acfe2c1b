#include "com_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "com/com_dispatch.h"
#include "com/com_error.h"
#include "com/com_provider.h"
#include "com/com_strings.h"
#include "com/server_process.h"
#include "fake_word.h"

namespace plenwick::testing {

using automation::Variant;

namespace {

std::map<std::string, Variant>& Controls() {
  static std::map<std::string, Variant> controls;
  return controls;
}

Variant NewControl(const FakeServer& server) {
  if (server.controlProgId == nullptr) {
    IDispatch* object = fakeword::NewControl();
    Variant control(std::make_shared<com::ComDispatch>(object));
    object->Release();
    return control;
  }
  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(com::Widen(server.controlProgId).c_str(), &clsid);
  if (FAILED(hr)) com::ThrowComError("control", hr);
  IDispatch* dispatch = nullptr;
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                        reinterpret_cast<void**>(&dispatch));
  if (FAILED(hr)) com::ThrowComError("control", hr);
  Variant control(std::make_shared<com::ComDispatch>(dispatch));
  dispatch->Release();
  return control;
}

// The longest a test may take; each takes seconds, a few more on a loaded machine.
constexpr std::chrono::seconds kTestLimit{180};

// Says which test hung, ends the fake servers (they would keep the runner's output open)
// and this program.
[[noreturn]] void TestHung(const std::string& name) {
  std::fprintf(stderr, "\n%s did not finish within %lld seconds: a call did not return\n",
               name.c_str(), static_cast<long long>(kTestLimit.count()));
  std::fflush(stderr);
  for (DWORD id : com::ProcessesNamed(L"fake_word_server.exe")) {
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, id)) {
      TerminateProcess(process, 1);
      CloseHandle(process);
    }
  }
  TerminateProcess(GetCurrentProcess(), 1);
  std::abort();
}

}  // namespace

Variant& Control(const FakeServer& server) {
  auto found = Controls().find(server.name);
  if (found == Controls().end()) found = Controls().emplace(server.name, NewControl(server)).first;
  return found->second;
}

void ReleaseControls() { Controls().clear(); }

ComTest::ComTest()
    : progId_(GetParam().progId), control_(Control(GetParam())), engine(host, progId_) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  guard_.Arm(util::DeadlineWatchdog::Clock::now() + kTestLimit,
             [name = std::string(info->test_suite_name()) + "." + info->name()] {
               TestHung(name);
             });
  control_.Call("FakeClear");
  EXPECT_TRUE(com::RegisterComProvider(progId_));
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("plenwick-com-") + test->name();
  std::replace(name.begin(), name.end(), '/', '-');
  folder_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(folder_);
}

ComTest::~ComTest() {
  guard_.Disarm();
  com::UnregisterComProvider(progId_);
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

Lines ComTest::Log(int level) {
  std::istringstream text(control_.Call("FakeLog", {Variant(int32_t{level})}).toString());
  Lines lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

void ComTest::Script(const std::string& key, const Variant& value) {
  control_.Call("FakeScript", {Variant(key), value});
}

void ComTest::FailAt(const std::string& prefix, const std::string& description, int occurrence,
                     int32_t scode) {
  control_.Call("FakeFailAt",
                {Variant(prefix), Variant(description), Variant(int32_t{occurrence}), Variant(scode)});
}

int32_t ComTest::LiveObjects() { return control_.Get("FakeLiveObjects").toInt32(); }

void ComTest::UseOptions(const com::ComOptions& options) {
  EXPECT_TRUE(com::RegisterComProvider(progId_, options));
}

std::string ComTest::Document(const std::string& name) {
  const auto path = folder_ / name;
  std::ofstream(path, std::ios::binary) << "doc";
  return path.string();
}

Lines ComTest::TaskLines(const Lines& all) {
  auto from = std::find_if(all.begin(), all.end(), [](const std::string& l) {
    return l.find(" put Password(") != std::string::npos;
  });
  auto to = std::find_if(all.begin(), all.end(), [](const std::string& l) {
    return l.find(" call SaveAs(") != std::string::npos;
  });
  EXPECT_TRUE(from != all.end() && to != all.end());
  if (from == all.end() || to == all.end() || to < from) return {};
  return Lines(from + 1, to);
}

}  // namespace plenwick::testing
