#include "run_request.h"

#include <thread>

#include "util/wipe_secret.h"

namespace plenwick::cli {

int DefaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

engine::RunRequest RunRequestFrom(BatchOptions& options) {
  engine::RunRequest request;
  request.workers = options.jobs > 0 ? options.jobs : DefaultJobs();
  request.engine = options.engine;
  request.documentSeconds = options.timeoutSeconds;
  request.backup = options.backup;
  request.keepBackups = options.keepBackups;
  request.preview = options.dryRun;
  request.password = options.password;
  util::WipeSecret(options.password);  // the request holds the only copy from here on
  for (const auto& task : options.tasks) request.tasks.push_back(*task);
  return request;
}

}  // namespace plenwick::cli
