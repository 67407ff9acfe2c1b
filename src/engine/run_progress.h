#pragma once
// What a window shows of a run in progress: "n of N documents", the document being
// processed, the time elapsed and an estimate of the time left, the failures so far and
// the engines at work. Plain texts from plain counts, so that it is tested without a window.

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace plenwick::engine {

class RunProgress {
 public:
  using Clock = std::chrono::steady_clock;

  void Start(size_t total, Clock::time_point now);
  void DocumentStarted(const std::string& path);
  // `engine` empty: the document was not processed (it was no longer there).
  void DocumentFinished(bool failed, const std::string& engine);

  size_t Finished() const { return finished_; }
  size_t Failed() const { return failed_; }

  // "12 of 5000 documents"
  std::string CountText() const;
  // The file name of the document started last; empty before the first.
  std::string CurrentText() const { return current_; }
  // "Elapsed: 0:01:05"
  std::string ElapsedText(Clock::time_point now) const;
  // "Remaining: about 0:03:10"; "Remaining: estimating..." before the first document is
  // done; "Remaining: 0:00:00" once all are.
  std::string RemainingText(Clock::time_point now) const;
  // "Failed: 3"
  std::string FailedText() const;
  // "Engine: built-in engine", "Engine: built-in engine, LibreOffice" (in order of first
  // use); "Engine: " before the first document.
  std::string EngineText() const;

  // h:mm:ss
  static std::string Duration(std::chrono::seconds seconds);

 private:
  size_t total_ = 0;
  size_t finished_ = 0;
  size_t failed_ = 0;
  Clock::time_point began_{};
  std::string current_;
  std::vector<std::string> engines_;
};

}  // namespace plenwick::engine
