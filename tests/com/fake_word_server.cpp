// The fake Word as a local server. COM starts it with -Embedding: with /application for a
// client's application, one process per client as Word runs; with /control for the
// tests' control objects, one process for all. Its processes share the record through
// named shared memory, and each runs until its last object is released.

#include <cwchar>

#include "fake_word.h"
#include "fake_word_state.h"

namespace {

void Quit() { PostQuitMessage(0); }

}  // namespace

int main() {
  const bool control = std::wcsstr(GetCommandLineW(), L"/control") != nullptr;
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  if (!plenwick::fakeword::ShareState(L"PlenwickFakeWordSharedState")) return 3;
  IClassFactory* factory = plenwick::fakeword::NewClassFactory(control);
  DWORD cookie = 0;
  if (FAILED(CoRegisterClassObject(
          control ? plenwick::fakeword::kLocalControlClsid : plenwick::fakeword::kLocalClsid,
          factory, CLSCTX_LOCAL_SERVER, control ? REGCLS_MULTIPLEUSE : REGCLS_SINGLEUSE,
          &cookie))) {
    factory->Release();
    CoUninitialize();
    return 2;
  }
  if (!control) plenwick::fakeword::RejectInMessageFilter();
  plenwick::fakeword::SetOnIdle(Quit);
  plenwick::fakeword::SetDeferredFillIn(false);
  // A server nobody uses does not linger: every minute without objects ends it.
  SetTimer(nullptr, 0, 60000, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && plenwick::fakeword::LiveObjects() == 0) break;
    DispatchMessageW(&message);
  }
  CoRevokeClassObject(cookie);
  factory->Release();
  CoUninitialize();
  return 0;
}
