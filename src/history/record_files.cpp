#include "history/record_files.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "history/history_error.h"
#include "util/file_paths.h"
#include "util/file_replace.h"
#include "util/local_time.h"

namespace plenwick::history {

namespace fs = std::filesystem;

namespace {

constexpr size_t kStampLength = 19;  // "2026-12-13_14-05-09"

std::string Formatted(std::time_t when, const char* format) {
  const std::tm local = util::LocalTime(when);
  char text[64];
  const size_t length = std::strftime(text, sizeof text, format, &local);
  return std::string(text, length);
}

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The number after the date and time: 1 for the first record of its second.
unsigned long Sequence(const std::string& name) {
  if (name.size() <= kStampLength + 1) return 1;
  const std::string digits = name.substr(kStampLength + 1);
  return digits.size() > 9 ? 999999999ul : std::stoul(digits);
}

}  // namespace

std::vector<std::string> RecordFileNames() {
  std::vector<std::string> names;
  for (const char* name : {kReportFile, kCsvFile, kJsonFile, kTasksFile, kManifestFile, kUndoFile}) {
    names.push_back(name);
    names.push_back(std::string(name) + kTemporarySuffix);
  }
  return names;
}

std::string LocalTimeText(std::time_t when) { return Formatted(when, "%Y-%m-%d %H:%M:%S"); }

std::string PathIn(const std::string& folder, const std::string& name) {
  return util::PathToUtf8(util::PathFromUtf8(folder) / util::PathFromUtf8(name));
}

std::string MakeRecordFolder(const std::string& runsFolder, std::time_t when) {
  std::error_code ec;
  fs::create_directories(util::PathFromUtf8(runsFolder), ec);
  if (ec) {
    throw HistoryError("The run history folder \"" + runsFolder + "\" cannot be made: " + ec.message());
  }
  const std::string stamp = Formatted(when, "%Y-%m-%d_%H-%M-%S");
  // create_directory answers false for a folder that exists: another run of the same
  // second, also one of another program, gets the next number.
  for (int sequence = 1; sequence < 1000; ++sequence) {
    const std::string name = sequence == 1 ? stamp : stamp + "_" + std::to_string(sequence);
    const std::string folder = PathIn(runsFolder, name);
    if (fs::create_directory(util::PathFromUtf8(folder), ec)) return folder;
    if (ec) {
      throw HistoryError("The run record \"" + folder + "\" cannot be made: " + ec.message());
    }
  }
  throw HistoryError("The run history folder \"" + runsFolder + "\" has no free name for " + stamp);
}

bool IsRecordName(const std::string& name) {
  // YYYY-MM-DD_hh-mm-ss, optionally _N
  static const char kPattern[] = "dddd-dd-dd_dd-dd-dd";
  if (name.size() < kStampLength) return false;
  for (size_t i = 0; i < kStampLength; ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
    if (kPattern[i] == 'd' ? !digit : name[i] != kPattern[i]) return false;
  }
  if (name.size() == kStampLength) return true;
  return name[kStampLength] == '_' && AllDigits(name.substr(kStampLength + 1));
}

bool RecordNameBefore(const std::string& a, const std::string& b) {
  const int stamps = a.compare(0, kStampLength, b, 0, kStampLength);
  if (stamps != 0) return stamps < 0;
  return Sequence(a) < Sequence(b);
}

void WriteFileReplacing(const std::string& path, const std::string& bytes) {
  std::string why;
  if (!util::WriteFileReplacing(path, bytes, &why)) {
    throw HistoryError("\"" + path + "\" cannot be written" + (why.empty() ? "" : ": " + why));
  }
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(util::PathFromUtf8(path), std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

}  // namespace plenwick::history
