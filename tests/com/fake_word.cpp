#include "fake_word.h"

#include "fake_word_state.h"
#include "fake_word_values.h"

#include "com/com_object.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace plenwick::fakeword {

// {6A0C9E51-2B1F-4C4D-9C1E-7E3A1D5B8F01}, {6A0C9E51-2B1F-4C4D-9C1E-7E3A1D5B8F02}
const CLSID kInProcClsid = {0x6a0c9e51, 0x2b1f, 0x4c4d, {0x9c, 0x1e, 0x7e, 0x3a, 0x1d, 0x5b, 0x8f, 0x01}};
const CLSID kLocalClsid = {0x6a0c9e51, 0x2b1f, 0x4c4d, {0x9c, 0x1e, 0x7e, 0x3a, 0x1d, 0x5b, 0x8f, 0x02}};
// {6A0C9E51-2B1F-4C4D-9C1E-7E3A1D5B8F03}
const CLSID kLocalControlClsid = {0x6a0c9e51, 0x2b1f, 0x4c4d, {0x9c, 0x1e, 0x7e, 0x3a, 0x1d, 0x5b, 0x8f, 0x03}};

namespace {

// What only this process knows; the record and the steering are in State().
struct Local {
  std::map<std::wstring, DISPID> ids;
  std::map<DISPID, std::wstring> names;
  long live = 0;
  long locks = 0;
  void (*onIdle)() = nullptr;
  bool deferredFillIn = true;
  bool rejectInFilter = false;
  std::wstring pendingDescription;
  std::map<const void*, int> applications;  // application objects -> their start

  DISPID IdOf(const std::wstring& name) {
    auto found = ids.find(name);
    if (found != ids.end()) return found->second;
    const DISPID id = static_cast<DISPID>(ids.size()) + 1;
    ids.emplace(name, id);
    names.emplace(id, name);
    return id;
  }
  void Released() {
    if (live == 0 && locks == 0 && onIdle) onIdle();
  }
};

Local& Shared() {
  static Local local;
  return local;
}

// Whether a call of the application of `start` is to be rejected now (and counts it).
bool RejectNow(int start) {
  Rejection& r = State().rejection;
  if (!r.armed || r.count == 0 || (r.start != 0 && r.start != start)) return false;
  r.start = start;
  if (r.count > 0) --r.count;
  ++State().rejected;
  return true;
}

// Whether the call or event recorded as `line` is the one a test said hangs (and counts it);
// `milliseconds` receives how long it takes (0: for ever).
bool HangNow(const std::string& line, int& milliseconds) {
  for (auto& h : State().hangs) {
    if (h.remaining > 0 && line.rfind(h.prefix, 0) == 0 && --h.remaining == 0) {
      milliseconds = h.milliseconds;
      return true;
    }
  }
  return false;
}

bool IsControl(const std::wstring& name) { return name.rfind(L"Fake", 0) == 0; }

std::string KindName(WORD flags) {
  if (flags == (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) return "get";
  if (flags == DISPATCH_METHOD) return "call";
  if (flags == DISPATCH_PROPERTYPUT) return "put";
  return "flags:" + std::to_string(flags);
}

HRESULT STDMETHODCALLTYPE FillInDescription(EXCEPINFO* info) {
  info->bstrDescription = SysAllocString(Shared().pendingDescription.c_str());
  return S_OK;
}

class FakeObject;
IDispatch* NewFakeObject(const std::string& path, int start);

// The enumerator of a collection: the objects "<path>(1)" ... "<path>(n)".
class FakeEnum : public com::ComObject<IEnumVARIANT> {
 public:
  FakeEnum(std::string path, long count, int start, long next = 0)
      : ComObject(IID_IEnumVARIANT), path_(std::move(path)), count_(count), start_(start), next_(next) {
    ++Shared().live;
  }
  virtual ~FakeEnum() {
    --Shared().live;
    Shared().Released();
  }
  HRESULT STDMETHODCALLTYPE Next(ULONG wanted, VARIANT* items, ULONG* fetched) override {
    ULONG given = 0;
    while (given < wanted && next_ < count_) {
      VariantInit(&items[given]);
      V_VT(&items[given]) = VT_DISPATCH;
      V_DISPATCH(&items[given]) = NewFakeObject(path_ + "(" + std::to_string(++next_) + ")", start_);
      ++given;
    }
    if (fetched) *fetched = given;
    return given == wanted ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG n) override {
    next_ = std::min(count_, next_ + static_cast<long>(n));
    return next_ < count_ ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
    *out = new FakeEnum(path_, count_, start_, next_);
    return S_OK;
  }

 private:
  std::string path_;
  long count_;
  int start_;
  long next_;
};

class FakeObject : public com::ComObject<IDispatch> {
 public:
  // `start` numbers the application the object belongs to; 0 for a control object.
  FakeObject(std::string path, int start)
      : ComObject(IID_IDispatch), path_(std::move(path)), start_(start) {
    ++Shared().live;
    if (start_) {
      StateLock lock;
      ++State().applicationObjects;
      Shared().applications[static_cast<IDispatch*>(this)] = start_;
    }
  }
  virtual ~FakeObject() {
    if (start_) {
      StateLock lock;
      --State().applicationObjects;
      Shared().applications.erase(static_cast<IDispatch*>(this));
    }
    --Shared().live;
    Shared().Released();
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    *info = nullptr;
    return DISP_E_BADINDEX;
  }

  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    StateLock lock;
    if (start_ && !Shared().rejectInFilter && RejectNow(start_)) return RPC_E_CALL_REJECTED;
    HRESULT result = S_OK;
    std::string line;
    for (UINT i = 0; i < count; ++i) {
      const std::wstring name = names[i];
      if (i > 0) line += ", ";
      line += Utf8(name.data(), name.size());
      if (name.rfind(L"Bogus", 0) == 0) {
        ids[i] = DISPID_UNKNOWN;
        result = DISP_E_UNKNOWNNAME;
      } else {
        ids[i] = Shared().IdOf(name);
      }
    }
    if (count == 0 || !IsControl(names[0])) {
      State().log.push_back({2, path_ + " names(" + line + ")"});
    }
    return result;
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override {
    bool hang = false;
    int hangMs = 0;
    HRESULT hr;
    {
      StateLock lock;
      hr = Invoked(id, iid, locale, flags, params, result, exception, argumentError, hang, hangMs);
    }
    // A Word that never comes back from the call (only ending its process ends this), or
    // one that takes that long.
    if (hang) Sleep(hangMs > 0 ? static_cast<DWORD>(hangMs) : INFINITE);
    return hr;
  }

 private:
  HRESULT Invoked(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                  EXCEPINFO* exception, UINT*, bool& hang, int& hangMs) {
    if (start_ && !Shared().rejectInFilter && RejectNow(start_)) return RPC_E_CALL_REJECTED;
    if (id == DISPID_NEWENUM) return Enumerator(flags, result, hang, hangMs);
    auto name = Shared().names.find(id);
    if (name == Shared().names.end()) return DISP_E_MEMBERNOTFOUND;
    const std::string member = Utf8(name->second.data(), name->second.size());
    if (IsControl(name->second)) return Control(member, *params, result);

    // Positional arguments are stored last to first after the named ones.
    const UINT named = params->cNamedArgs;
    std::string rendered;
    std::string firstKey;
    for (UINT i = params->cArgs; i > named; --i) {
      if (!rendered.empty()) rendered += ", ";
      rendered += Render(params->rgvarg[i - 1]);
      if (i == params->cArgs) firstKey = KeyText(params->rgvarg[i - 1]);
    }
    bool propertyPut = false;
    for (UINT i = 0; i < named; ++i) {
      const DISPID argument = params->rgdispidNamedArgs[i];
      if (argument == DISPID_PROPERTYPUT) {
        propertyPut = true;
        if (!rendered.empty()) rendered += ", ";
        rendered += Render(params->rgvarg[i]);
        continue;
      }
      auto argumentName = Shared().names.find(argument);
      if (!rendered.empty()) rendered += ", ";
      rendered += (argumentName == Shared().names.end()
                       ? "?" + std::to_string(argument)
                       : Utf8(argumentName->second.data(), argumentName->second.size())) +
                  ":=" + Render(params->rgvarg[i]);
    }
    const std::string kind = KindName(flags);
    const std::string line = path_ + " " + kind + " " + member + "(" + rendered + ")";
    State().log.push_back({kind == "get" ? 1 : 0, line});
    if (kind == "put" && !propertyPut) return DISP_E_PARAMNOTFOUND;

    Rejection& rejection = State().rejection;
    if (!rejection.armed && !rejection.after.empty() && line.rfind(rejection.after, 0) == 0 &&
        (rejection.start == 0 || rejection.start == start_)) {
      rejection.armed = true;
      rejection.start = start_;
    }
    if (HangNow(line, hangMs)) {
      hang = true;
      return S_OK;
    }
    for (auto& failure : State().failures) {
      if (failure.remaining > 0 && line.rfind(failure.prefix, 0) == 0 &&
          --failure.remaining == 0) {
        if (failure.description.empty() || !exception) return failure.scode;
        *exception = EXCEPINFO{};
        exception->bstrSource = SysAllocString(L"FakeWord");
        exception->scode = failure.scode;
        BSTR description = Bstr(failure.description);
        Shared().pendingDescription.assign(description, SysStringLen(description));
        SysFreeString(description);
        if (Shared().deferredFillIn) {
          exception->pfnDeferredFillIn = FillInDescription;
        } else {
          FillInDescription(exception);
        }
        return DISP_E_EXCEPTION;
      }
    }
    if (kind == "put" || !result) return S_OK;

    const std::string key = path_ + " " + member;
    auto scripted = State().scripts.find(key + "(" + firstKey + ")");
    if (params->cArgs == named || scripted == State().scripts.end()) {
      scripted = State().scripts.find(key);
    }
    if (scripted != State().scripts.end()) return VariantCopy(result, &scripted->second);

    // Objects reached by name get a child path; Item(n) keeps its index in the path.
    std::string child = path_ + "." + member;
    if (member == "NextStoryRange") {
      // The end of a chain of stories (Nothing) unless a test scripts a next one.
      auto next = State().scripts.find(key + " next");
      V_VT(result) = VT_DISPATCH;
      V_DISPATCH(result) = next == State().scripts.end() ? nullptr : new FakeObject(child, start_);
      return S_OK;
    }
    if (member == "Item" && params->cArgs > named) child += "(" + firstKey + ")";
    if (kind == "get" || member == "Item") {
      V_VT(result) = VT_DISPATCH;
      V_DISPATCH(result) = new FakeObject(child, start_);
    }
    return S_OK;
  }

  // For Each: as many members as scripted under "<path> _NewEnum" (none by default),
  // recorded as "<path> get _NewEnum()".
  HRESULT Enumerator(WORD flags, VARIANT* result, bool& hang, int& hangMs) {
    const std::string line = path_ + " " + KindName(flags) + " _NewEnum()";
    State().log.push_back({1, line});
    if (!result) return E_INVALIDARG;
    if (HangNow(line, hangMs)) {
      hang = true;
      V_VT(result) = VT_EMPTY;
      return S_OK;
    }
    long count = 0;
    auto scripted = State().scripts.find(path_ + " _NewEnum");
    if (scripted != State().scripts.end()) {
      VARIANT value;
      VariantInit(&value);
      if (SUCCEEDED(VariantChangeType(&value, &scripted->second, 0, VT_I4))) count = V_I4(&value);
    }
    V_VT(result) = VT_UNKNOWN;
    V_UNKNOWN(result) = new FakeEnum(path_, count, start_);
    return S_OK;
  }

  HRESULT Control(const std::string& member, DISPPARAMS& params, VARIANT* result) {
    // Control arguments are plain values, positional, stored last to first.
    auto argument = [&](UINT index) -> VARIANT& { return params.rgvarg[params.cArgs - 1 - index]; };
    auto text = [&](UINT index) {
      VARIANT value;
      VariantInit(&value);
      VariantChangeType(&value, &argument(index), 0, VT_BSTR);
      std::string out = Utf8(V_BSTR(&value));
      VariantClear(&value);
      return out;
    };
    auto number = [&](UINT index) {
      VARIANT value;
      VariantInit(&value);
      VariantChangeType(&value, &argument(index), 0, VT_I4);
      return V_I4(&value);
    };
    SharedState& state = State();
    if (member == "FakeLog") {
      const int level = params.cArgs > 0 ? number(0) : 0;
      std::string lines;
      for (const auto& entry : Record()) {
        if (entry.level <= level) lines += entry.line + "\n";
      }
      if (result) {
        V_VT(result) = VT_BSTR;
        V_BSTR(result) = Bstr(lines);
      }
    } else if (member == "FakeClear") {
      state.Clear();
    } else if (member == "FakeScript" && params.cArgs == 2) {
      VARIANT& slot = state.scripts[text(0)];
      VariantClear(&slot);
      VariantCopyInd(&slot, &argument(1));
    } else if (member == "FakeFailAt" && params.cArgs == 4) {
      state.failures.push_back({text(0), text(1), number(2), static_cast<HRESULT>(number(3))});
    } else if (member == "FakeHangAt" && (params.cArgs == 2 || params.cArgs == 3)) {
      // (prefix, occurrence[, milliseconds the call takes])
      state.hangs.push_back({text(0), number(1), params.cArgs == 3 ? number(2) : 0});
    } else if (member == "FakeReject" && params.cArgs == 2) {
      state.rejection = {number(0), text(1), text(1).empty(), 0};
    } else if (member == "FakeLiveObjects" || member == "FakeStarts" || member == "FakeRejected") {
      if (result) {
        V_VT(result) = VT_I4;
        V_I4(result) = member == "FakeStarts"     ? state.starts
                       : member == "FakeRejected" ? state.rejected
                                                  : static_cast<LONG>(state.applicationObjects);
      }
    } else if (member == "FakeTouch") {
      for (UINT i = 0; i < params.cArgs; ++i) Touch(params.rgvarg[i]);
    } else {
      return DISP_E_MEMBERNOTFOUND;
    }
    return S_OK;
  }

  std::string path_;
  int start_;
};

IDispatch* NewFakeObject(const std::string& path, int start) { return new FakeObject(path, start); }

class Factory : public com::ComObject<IClassFactory> {
 public:
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    int start = 0;
    bool hang = false;
    if (!control_) {
      StateLock lock;
      start = ++State().starts;
      int ignored = 0;
      hang = HangNow("Word create", ignored);
    }
    // A Word that never finishes starting: the client's creation does not come back.
    if (hang) Sleep(INFINITE);
    auto* application = new FakeObject("Word", start);
    const HRESULT hr = application->QueryInterface(iid, out);
    application->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) {
      ++Shared().locks;
    } else {
      --Shared().locks;
      Shared().Released();
    }
    return S_OK;
  }

  explicit Factory(bool control) : ComObject(IID_IClassFactory), control_(control) {}

 private:
  bool control_;
};

// Rejects the calls of applications while the steering says so, as a busy Word does.
class RejectingFilter : public IMessageFilter {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IMessageFilter) {
      *out = static_cast<IMessageFilter*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO info) override {
    if (!info || info->iid != IID_IDispatch) return SERVERCALL_ISHANDLED;
    auto found = Shared().applications.find(static_cast<const void*>(info->pUnk));
    if (found == Shared().applications.end()) return SERVERCALL_ISHANDLED;
    StateLock lock;
    // Wine's COM passes SERVERCALL_RETRYLATER over; a rejection reaches the caller.
    return RejectNow(found->second) ? SERVERCALL_REJECTED : SERVERCALL_ISHANDLED;
  }
  DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD, DWORD) override {
    return static_cast<DWORD>(-1);
  }
  DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override {
    return PENDINGMSG_WAITDEFPROCESS;
  }
};

}  // namespace

IClassFactory* NewClassFactory(bool control) { return new Factory(control); }

IDispatch* NewControl() { return new FakeObject("Word", 0); }

long LiveObjects() { return Shared().live; }

void RejectInMessageFilter() {
  static RejectingFilter filter;
  Shared().rejectInFilter = true;
  CoRegisterMessageFilter(&filter, nullptr);
}

void SetOnIdle(void (*callback)()) { Shared().onIdle = callback; }

void SetDeferredFillIn(bool deferred) { Shared().deferredFillIn = deferred; }

}  // namespace plenwick::fakeword
