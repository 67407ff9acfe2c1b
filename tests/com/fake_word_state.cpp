#include "fake_word_state.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "fake_word_values.h"

namespace plenwick::fakeword {

namespace {

// Shared memory of the local server's processes: the steering as text, then the record,
// which is only appended to. It lasts as long as one of them runs (the control process
// runs from a test program's first test to its last).
struct Header {
  uint32_t stateLength;
  uint32_t logLength;
};
constexpr size_t kStateArea = 1 << 20;
constexpr size_t kLogArea = 15 << 20;

char*& Memory() {
  static char* memory = nullptr;
  return memory;
}
bool Sharing() { return Memory() != nullptr; }
Header& Head() { return *reinterpret_cast<Header*>(Memory()); }
char* StateArea() { return Memory() + sizeof(Header); }
char* LogArea() { return StateArea() + kStateArea; }

HANDLE StateMutex() {
  static HANDLE mutex = CreateMutexW(nullptr, FALSE, L"PlenwickFakeWordState");
  return mutex;
}

thread_local int depth = 0;

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (;;) {
    const size_t tab = line.find('\t', from);
    fields.push_back(Unescape(line.substr(from, tab - from)));
    if (tab == std::string::npos) return fields;
    from = tab + 1;
  }
}

// A script value as its type and its text.
std::string ValueText(const VARIANT& value) {
  VARIANT text;
  VariantInit(&text);
  VariantChangeType(&text, const_cast<VARIANT*>(&value), VARIANT_NOVALUEPROP, VT_BSTR);
  std::string out = Utf8(V_BSTR(&text));
  VariantClear(&text);
  return out;
}

void ReadValue(VARTYPE type, const std::string& text, VARIANT& out) {
  VARIANT source;
  VariantInit(&source);
  V_VT(&source) = VT_BSTR;
  V_BSTR(&source) = Bstr(text);
  VariantInit(&out);
  VariantChangeType(&out, &source, VARIANT_NOVALUEPROP, type);
  VariantClear(&source);
}

std::string loaded;  // the steering as read at the start of the call

void Load() {
  loaded.assign(StateArea(), Head().stateLength);
  State().Deserialize(loaded);
}

void Save() {
  SharedState& state = State();
  if (state.logCleared) {
    Head().logLength = 0;
    state.logCleared = false;
  }
  for (const auto& entry : state.log) {
    const std::string line = std::to_string(entry.level) + '\t' + Escape(entry.line) + '\n';
    if (Head().logLength + line.size() > kLogArea) break;
    std::copy(line.begin(), line.end(), LogArea() + Head().logLength);
    Head().logLength += static_cast<uint32_t>(line.size());
  }
  state.log.clear();
  const std::string text = state.Serialize();
  if (text != loaded && text.size() <= kStateArea) {
    std::copy(text.begin(), text.end(), StateArea());
    Head().stateLength = static_cast<uint32_t>(text.size());
  }
}

}  // namespace

void SharedState::Clear() {
  log.clear();
  logCleared = true;
  for (auto& [key, value] : scripts) VariantClear(&value);
  scripts.clear();
  failures.clear();
  hangs.clear();
  rejection = Rejection();
  starts = 0;
  rejected = 0;
  // Word starts with every macro enabled (msoAutomationSecurityLow).
  VARIANT& security = scripts["Word AutomationSecurity"];
  VariantInit(&security);
  V_VT(&security) = VT_I4;
  V_I4(&security) = 1;
}

std::string SharedState::Serialize() const {
  std::ostringstream out;
  out << "counts\t" << starts << '\t' << rejected << '\t' << applicationObjects << '\n';
  out << "reject\t" << rejection.count << '\t' << Escape(rejection.after) << '\t'
      << rejection.armed << '\t' << rejection.start << '\n';
  for (const auto& [key, value] : scripts) {
    out << "script\t" << Escape(key) << '\t' << V_VT(&value) << '\t' << Escape(ValueText(value))
        << '\n';
  }
  for (const auto& f : failures) {
    out << "fail\t" << Escape(f.prefix) << '\t' << Escape(f.description) << '\t' << f.remaining
        << '\t' << f.scode << '\n';
  }
  for (const auto& h : hangs) {
    out << "hang\t" << Escape(h.prefix) << '\t' << h.remaining << '\t' << h.milliseconds << '\n';
  }
  return out.str();
}

void SharedState::Deserialize(const std::string& text) {
  log.clear();
  for (auto& [key, value] : scripts) VariantClear(&value);
  scripts.clear();
  failures.clear();
  hangs.clear();
  rejection = Rejection();
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const auto f = Fields(line);
    const std::string& kind = f[0];
    if (kind == "counts" && f.size() == 4) {
      starts = std::stoi(f[1]);
      rejected = std::stoi(f[2]);
      applicationObjects = std::stol(f[3]);
    } else if (kind == "reject" && f.size() == 5) {
      rejection = {std::stoi(f[1]), f[2], f[3] == "1", std::stoi(f[4])};
    } else if (kind == "script" && f.size() == 4) {
      ReadValue(static_cast<VARTYPE>(std::stoi(f[2])), f[3], scripts[f[1]]);
    } else if (kind == "fail" && f.size() == 5) {
      failures.push_back({f[1], f[2], std::stoi(f[3]), static_cast<HRESULT>(std::stol(f[4]))});
    } else if (kind == "hang" && f.size() == 4) {
      hangs.push_back({f[1], std::stoi(f[2]), std::stoi(f[3])});
    }
  }
}

SharedState& State() {
  static SharedState* state = [] {
    auto* fresh = new SharedState();
    fresh->Clear();
    fresh->logCleared = false;
    return fresh;
  }();
  return *state;
}

bool ShareState(const std::wstring& name) {
  HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      static_cast<DWORD>(sizeof(Header) + kStateArea + kLogArea),
                                      name.c_str());
  if (!mapping) return false;
  // Kept open for the life of the process; new memory is zero, an empty state.
  Memory() = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  return Sharing();
}

std::vector<Entry> Record() {
  std::vector<Entry> entries;
  if (Sharing() && !State().logCleared) {
    std::istringstream in(std::string(LogArea(), Head().logLength));
    for (std::string line; std::getline(in, line);) {
      const auto f = Fields(line);
      if (f.size() == 2) entries.push_back({std::stoi(f[0]), f[1]});
    }
  }
  entries.insert(entries.end(), State().log.begin(), State().log.end());
  return entries;
}

StateLock::StateLock() {
  if (!Sharing()) return;
  if (depth++ == 0) {
    WaitForSingleObject(StateMutex(), INFINITE);
    Load();
  }
}

StateLock::~StateLock() {
  if (!Sharing()) return;
  if (--depth == 0) {
    Save();
    ReleaseMutex(StateMutex());
  }
}

}  // namespace plenwick::fakeword
