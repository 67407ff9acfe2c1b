#pragma once
// Whether a run may create several application objects of one identifier and drive each
// from a thread of its own. A provider that drives one program shared by the whole
// session (Word over COM, a test's recording double) is marked as one worker only.

#include <string>

namespace plenwick::automation {

// Marks the provider `name` of `progId` as serving one worker only.
void MarkProviderOneWorker(const std::string& progId, const std::string& name);

// The number of workers a run of `progId` may use when it asks for `wanted`: 1 when the
// most preferred provider is marked as one worker only (or none is registered), else
// `wanted` (at least 1).
int WorkersAllowed(const std::string& progId, int wanted);
// The same for a run limited to the provider `name` (any provider when empty).
int WorkersAllowed(const std::string& progId, const std::string& name, int wanted);

}  // namespace plenwick::automation
