#include "com_fixture.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "com/com_dispatch.h"
#include "com/com_error.h"
#include "com/com_provider.h"
#include "com/com_strings.h"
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

}  // namespace

Variant& Control(const FakeServer& server) {
  auto found = Controls().find(server.name);
  if (found == Controls().end()) found = Controls().emplace(server.name, NewControl(server)).first;
  return found->second;
}

void ReleaseControls() { Controls().clear(); }

ComTest::ComTest()
    : progId_(GetParam().progId), control_(Control(GetParam())), engine(host, progId_) {
  control_.Call("FakeClear");
  EXPECT_TRUE(com::RegisterComProvider(progId_));
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("plenwick-com-") + test->name();
  std::replace(name.begin(), name.end(), '/', '-');
  folder_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(folder_);
}

ComTest::~ComTest() {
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
