#include "fake_word.h"

#include "fake_word_values.h"

#include <map>
#include <string>
#include <vector>

namespace plenwick::fakeword {

// {6A0C9E51-2B1F-4C4D-9C1E-7E3A1D5B8F01}, {6A0C9E51-2B1F-4C4D-9C1E-7E3A1D5B8F02}
const CLSID kInProcClsid = {0x6a0c9e51, 0x2b1f, 0x4c4d, {0x9c, 0x1e, 0x7e, 0x3a, 0x1d, 0x5b, 0x8f, 0x01}};
const CLSID kLocalClsid = {0x6a0c9e51, 0x2b1f, 0x4c4d, {0x9c, 0x1e, 0x7e, 0x3a, 0x1d, 0x5b, 0x8f, 0x02}};

namespace {

// Everything the objects of this process share.
struct Entry {
  int level;  // 0 put or call, 1 get, 2 lookup
  std::string line;
};
struct Failure {
  std::string prefix, description;
  int remaining;
  HRESULT scode;
};
struct State {
  std::vector<Entry> log;
  std::map<std::string, VARIANT> scripts;
  std::vector<Failure> failures;
  std::map<std::wstring, DISPID> ids;
  std::map<DISPID, std::wstring> names;
  long live = 0;
  long locks = 0;
  void (*onIdle)() = nullptr;
  bool deferredFillIn = true;
  std::wstring pendingDescription;

  void Clear() {
    log.clear();
    for (auto& [key, value] : scripts) VariantClear(&value);
    scripts.clear();
    failures.clear();
  }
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

State& Shared() {
  static State state;
  return state;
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

class FakeObject : public IDispatch {
 public:
  explicit FakeObject(std::string path) : path_(std::move(path)) { ++Shared().live; }
  virtual ~FakeObject() {
    --Shared().live;
    Shared().Released();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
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
      Shared().log.push_back({2, path_ + " names(" + line + ")"});
    }
    return result;
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT*) override {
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
    Shared().log.push_back({kind == "get" ? 1 : 0, line});
    if (kind == "put" && !propertyPut) return DISP_E_PARAMNOTFOUND;

    for (auto& failure : Shared().failures) {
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
    auto scripted = Shared().scripts.find(key + "(" + firstKey + ")");
    if (params->cArgs == named || scripted == Shared().scripts.end()) {
      scripted = Shared().scripts.find(key);
    }
    if (scripted != Shared().scripts.end()) return VariantCopy(result, &scripted->second);

    // Objects reached by name get a child path; Item(n) keeps its index in the path.
    std::string child = path_ + "." + member;
    if (member == "Item" && params->cArgs > named) child += "(" + firstKey + ")";
    if (kind == "get" || member == "Item") {
      V_VT(result) = VT_DISPATCH;
      V_DISPATCH(result) = new FakeObject(child);
    }
    return S_OK;
  }

 private:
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
    State& state = Shared();
    if (member == "FakeLog") {
      const int level = params.cArgs > 0 ? number(0) : 0;
      std::string lines;
      for (const auto& entry : state.log) {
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
    } else if (member == "FakeLiveObjects") {
      if (result) {
        V_VT(result) = VT_I4;
        V_I4(result) = state.live;
      }
    } else if (member == "FakeTouch") {
      for (UINT i = 0; i < params.cArgs; ++i) Touch(params.rgvarg[i]);
    } else {
      return DISP_E_MEMBERNOTFOUND;
    }
    return S_OK;
  }

  std::string path_;
  ULONG references_ = 1;
};

class Factory : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* application = new FakeObject("Word");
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

  virtual ~Factory() = default;

 private:
  ULONG references_ = 1;
};

}  // namespace

IClassFactory* NewClassFactory() { return new Factory(); }

long LiveObjects() { return Shared().live; }

void SetOnIdle(void (*callback)()) { Shared().onIdle = callback; }

void SetDeferredFillIn(bool deferred) { Shared().deferredFillIn = deferred; }

}  // namespace plenwick::fakeword
