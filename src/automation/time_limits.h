#pragma once
// The time limits a run sets for the word processors it starts. A provider reads them
// when it creates its application object; 0 keeps the provider's own default.

namespace plenwick::automation {

struct TimeLimits {
  // From a document's Open to its Close. A save in progress is never cut short by it: a
  // save has its own limit, at least this long.
  int documentSeconds = 0;
};

void SetTimeLimits(TimeLimits limits);
TimeLimits CurrentTimeLimits();

}  // namespace plenwick::automation
