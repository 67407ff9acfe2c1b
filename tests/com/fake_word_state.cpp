#include "fake_word_state.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "fake_word_values.h"

namespace plenwick::fakeword {

namespace {

std::wstring& StateFile() {
  static std::wstring file;
  return file;
}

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

void Load() {
  std::ifstream in(std::filesystem::path(StateFile()), std::ios::binary);
  State().Deserialize(std::string(std::istreambuf_iterator<char>(in), {}));
}

void Save() {
  std::ofstream(std::filesystem::path(StateFile()), std::ios::binary | std::ios::trunc) << State().Serialize();
}

}  // namespace

void SharedState::Clear() {
  log.clear();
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
  for (const auto& entry : log) out << "log\t" << entry.level << '\t' << Escape(entry.line) << '\n';
  for (const auto& [key, value] : scripts) {
    out << "script\t" << Escape(key) << '\t' << V_VT(&value) << '\t' << Escape(ValueText(value))
        << '\n';
  }
  for (const auto& f : failures) {
    out << "fail\t" << Escape(f.prefix) << '\t' << Escape(f.description) << '\t' << f.remaining
        << '\t' << f.scode << '\n';
  }
  for (const auto& h : hangs) out << "hang\t" << Escape(h.prefix) << '\t' << h.remaining << '\n';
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
    } else if (kind == "log" && f.size() == 3) {
      log.push_back({std::stoi(f[1]), f[2]});
    } else if (kind == "script" && f.size() == 4) {
      ReadValue(static_cast<VARTYPE>(std::stoi(f[2])), f[3], scripts[f[1]]);
    } else if (kind == "fail" && f.size() == 5) {
      failures.push_back({f[1], f[2], std::stoi(f[3]), static_cast<HRESULT>(std::stol(f[4]))});
    } else if (kind == "hang" && f.size() == 3) {
      hangs.push_back({f[1], std::stoi(f[2])});
    }
  }
}

SharedState& State() {
  static SharedState* state = [] {
    auto* fresh = new SharedState();
    fresh->Clear();
    return fresh;
  }();
  return *state;
}

void ShareStateThrough(const std::wstring& file) { StateFile() = file; }

StateLock::StateLock() {
  if (StateFile().empty()) return;
  if (depth++ == 0) {
    WaitForSingleObject(StateMutex(), INFINITE);
    Load();
  }
}

StateLock::~StateLock() {
  if (StateFile().empty()) return;
  if (--depth == 0) {
    Save();
    ReleaseMutex(StateMutex());
  }
}

}  // namespace plenwick::fakeword
