// The fake Word as a local server: COM starts it with -Embedding when a client creates
// Plenwick.FakeWord.Local, and it runs until its last object is released.

#include "fake_word.h"

namespace {

void Quit() { PostQuitMessage(0); }

}  // namespace

int main() {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  IClassFactory* factory = plenwick::fakeword::NewClassFactory();
  DWORD cookie = 0;
  if (FAILED(CoRegisterClassObject(plenwick::fakeword::kLocalClsid, factory, CLSCTX_LOCAL_SERVER,
                                   REGCLS_MULTIPLEUSE, &cookie))) {
    factory->Release();
    CoUninitialize();
    return 2;
  }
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
