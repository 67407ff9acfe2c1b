#include "console_host.h"

#include "interruption.h"

#include <cstdio>

#include "util/file_paths.h"

namespace plenwick::cli {

ConsoleHost::ConsoleHost(std::vector<std::string> documents, const BatchOptions& options,
                         bool showProgress)
    : documents_(std::move(documents)), options_(options), showProgress_(showProgress) {}

void ConsoleHost::selectRow(int row) {
  if (!showProgress_) return;
  // One line rewritten in place; the name is cut so that the line never wraps.
  std::string name = util::FileNameOf(documents_[row]);
  if (name.size() > 50) name = name.substr(0, 47) + "...";
  std::fprintf(stderr, "\r\033[K[%d/%d] %s", row + 1, rowCount(), name.c_str());
  std::fflush(stderr);
}

void ConsoleHost::showProcessing(bool visible) {
  if (showProgress_ && !visible) {
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
  }
}

bool ConsoleHost::rowChecked(int) const {
  if (!InterruptRequested()) return true;
  ++skipped_;
  return false;
}

}  // namespace plenwick::cli
