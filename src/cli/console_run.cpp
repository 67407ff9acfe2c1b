#include "console_run.h"

#include <cstdio>

#include "interruption.h"
#include "engine/result_json.h"
#include "util/file_paths.h"

namespace plenwick::cli {

ConsoleRun::ConsoleRun(std::vector<ListedDocument> listed, std::ostream* json, Journal* journal,
                       bool showProgress)
    : listed_(std::move(listed)), json_(json), journal_(journal), showProgress_(showProgress) {
  finished_.assign(listed_.size(), false);
  for (size_t i = 0; i < listed_.size(); ++i) {
    if (listed_[i].done) {
      finished_[i] = true;
    } else {
      runToListed_.push_back(i);
    }
  }
}

std::vector<std::string> ConsoleRun::PathsToRun() const {
  std::vector<std::string> paths;
  for (const size_t i : runToListed_) paths.push_back(listed_[i].path);
  return paths;
}

std::vector<engine::DocumentResult> ConsoleRun::Results() const {
  std::vector<engine::DocumentResult> results;
  for (const auto& document : listed_) {
    if (document.done) {
      results.push_back(*document.done);
    } else {
      engine::DocumentResult pending;
      pending.path = document.path;
      results.push_back(pending);
    }
  }
  return results;
}

std::vector<size_t> ConsoleRun::ListIndexes() const {
  std::vector<size_t> indexes;
  for (const auto& document : listed_) indexes.push_back(document.index);
  return indexes;
}

void ConsoleRun::documentStarted(size_t index) {
  ++started_;
  if (!showProgress_) return;
  // One line rewritten in place; the name is cut so that the line never wraps.
  std::string name = util::FileNameOf(listed_[runToListed_[index]].path);
  if (name.size() > 50) name = name.substr(0, 47) + "...";
  std::fprintf(stderr, "\r\033[K[%zu/%zu] %s", started_, runToListed_.size(), name.c_str());
  std::fflush(stderr);
}

void ConsoleRun::documentSaving(size_t index, const engine::DocumentResult& result) {
  if (journal_) journal_->AppendSaving(result, listed_[runToListed_[index]].index);
}

void ConsoleRun::documentFinished(size_t index, const engine::DocumentResult& result) {
  const size_t at = runToListed_[index];
  listed_[at].done = &result;
  finished_[at] = true;
  if (journal_ && result.state == engine::DocumentResult::kDone) {
    journal_->Append(result, listed_[at].index);
  }
  PrintReady();
}

void ConsoleRun::waiting() {
  if (run_ && InterruptRequested()) run_->RequestStop();
}

void ConsoleRun::PrintReady() {
  while (nextToPrint_ < listed_.size() && finished_[nextToPrint_]) {
    const ListedDocument& document = listed_[nextToPrint_];
    if (json_ && document.done && document.done->state == engine::DocumentResult::kDone) {
      *json_ << engine::ResultJson(*document.done, document.index) << '\n';
      json_->flush();
    }
    ++nextToPrint_;
  }
}

void ConsoleRun::Finish() {
  PrintReady();
  if (showProgress_) {
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
  }
}

}  // namespace plenwick::cli
