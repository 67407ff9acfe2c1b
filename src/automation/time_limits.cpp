#include "automation/time_limits.h"

#include <atomic>

namespace plenwick::automation {

namespace {
std::atomic<int> documentSeconds{0};
}  // namespace

void SetTimeLimits(TimeLimits limits) { documentSeconds = limits.documentSeconds; }

TimeLimits CurrentTimeLimits() { return {documentSeconds.load()}; }

}  // namespace plenwick::automation
