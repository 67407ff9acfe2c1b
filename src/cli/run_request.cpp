#include "run_request.h"

#include <thread>

namespace plenwick::cli {

namespace {

// The password must not outlive the run in memory.
void Wipe(std::string& secret) {
  volatile char* p = secret.data();
  for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
  secret.clear();
}

}  // namespace

int DefaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

engine::RunRequest RunRequestFrom(BatchOptions& options) {
  engine::RunRequest request;
  request.workers = options.jobs > 0 ? options.jobs : DefaultJobs();
  request.backup = options.backup;
  request.preview = options.dryRun;
  request.password = options.password;
  Wipe(options.password);
  for (const auto& task : options.tasks) request.tasks.push_back(*task);
  return request;
}

}  // namespace plenwick::cli
