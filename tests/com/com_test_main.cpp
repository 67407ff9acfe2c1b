// The COM tests run in one single-threaded apartment with both fake servers registered:
// the in-process one served from this program, the local one from fake_word_server.exe.

#include <gtest/gtest.h>

#include <memory>

#include "com_fixture.h"
#include "fake_registration.h"
#include "fake_word.h"

namespace {

using namespace plenwick::fakeword;

class FakeServers : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    inProcess_ = std::make_unique<Registration>(kInProcProgId, kInProcClsid);
    local_ = std::make_unique<Registration>(kLocalProgId, kLocalClsid,
                                            BesideThisProgram(L"fake_word_server.exe"),
                                            L"/application");
    localControl_ = std::make_unique<Registration>(
        kLocalControlProgId, kLocalControlClsid, BesideThisProgram(L"fake_word_server.exe"),
        L"/control");
    ASSERT_TRUE(inProcess_->ok() && local_->ok() && localControl_->ok());
    factory_ = NewClassFactory();
    ASSERT_TRUE(SUCCEEDED(CoRegisterClassObject(kInProcClsid, factory_, CLSCTX_INPROC_SERVER,
                                                REGCLS_MULTIPLEUSE, &cookie_)));
  }

  void TearDown() override {
    plenwick::testing::ReleaseControls();  // lets the local server end
    if (cookie_) CoRevokeClassObject(cookie_);
    if (factory_) factory_->Release();
    localControl_.reset();
    local_.reset();
    inProcess_.reset();
    CoUninitialize();
  }

 private:
  std::unique_ptr<Registration> inProcess_, local_, localControl_;
  IClassFactory* factory_ = nullptr;
  DWORD cookie_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new FakeServers);
  return RUN_ALL_TESTS();
}
