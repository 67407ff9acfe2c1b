#include "engine/run_progress.h"

#include <algorithm>
#include <cstdio>

#include "util/file_paths.h"

namespace plenwick::engine {

void RunProgress::Start(size_t total, Clock::time_point now) {
  *this = RunProgress();
  total_ = total;
  began_ = now;
}

void RunProgress::DocumentStarted(const std::string& path) { current_ = util::FileNameOf(path); }

void RunProgress::DocumentFinished(bool failed, const std::string& engine) {
  ++finished_;
  if (failed) ++failed_;
  if (!engine.empty() && std::find(engines_.begin(), engines_.end(), engine) == engines_.end()) {
    engines_.push_back(engine);
  }
}

std::string RunProgress::CountText() const {
  return std::to_string(finished_) + " of " + std::to_string(total_) + " documents";
}

std::string RunProgress::Duration(std::chrono::seconds seconds) {
  const long long total = std::max<long long>(0, seconds.count());
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

std::string RunProgress::ElapsedText(Clock::time_point now) const {
  return "Elapsed: " + Duration(std::chrono::duration_cast<std::chrono::seconds>(now - began_));
}

std::string RunProgress::RemainingText(Clock::time_point now) const {
  if (finished_ >= total_) return "Remaining: " + Duration(std::chrono::seconds(0));
  if (finished_ == 0) return "Remaining: estimating...";
  // The average so far over the documents left; rounded up, so that it never says 0
  // while documents are left.
  const double elapsed = std::chrono::duration<double>(now - began_).count();
  const double left = elapsed / static_cast<double>(finished_) * static_cast<double>(total_ - finished_);
  return "Remaining: about " + Duration(std::chrono::seconds(static_cast<long long>(left) + 1));
}

std::string RunProgress::FailedText() const { return "Failed: " + std::to_string(failed_); }

std::string RunProgress::EngineText() const {
  std::string text = "Engine: ";
  for (size_t i = 0; i < engines_.size(); ++i) text += (i ? ", " : "") + engines_[i];
  return text;
}

}  // namespace plenwick::engine
