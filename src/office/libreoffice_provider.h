#pragma once
// LibreOffice as a provider of the Word automation surface, for the documents the built-in
// engine does not write. One private, hidden office process serves a run: started at the
// first document, ended at Quit, restarted when it hangs, crashes or grows too large.

#include <string>
#include <vector>

#include "automation/variant.h"

namespace plenwick::office {

constexpr const char* kOfficeProgId = "Plenwick.Office.Application";

struct OfficeOptions {
  std::string programDir = "/usr/lib/libreoffice/program";
  // A document that takes longer, from Open to Close, has its office ended and fails. A
  // save is never cut short by it: from its start the save has five times as long.
  int documentSeconds = 120;
  // Starting the office and connecting to it.
  int startSeconds = 60;
  // The office is restarted between documents after this many documents, or when it holds
  // more than this much memory: it grows and slows over long runs.
  int restartAfterDocuments = 300;
  long memoryLimitMiB = 1024;
};

// A save's own time limit.
inline int SaveSeconds(const OfficeOptions& options) { return 5 * options.documentSeconds; }

// True when this build carries the provider and the office program is installed.
bool LibreOfficeAvailable(const OfficeOptions& options = {});

// Registers the provider under kOfficeProgId. Returns false (and registers nothing) when
// LibreOffice is not available.
bool RegisterLibreOfficeProvider(const OfficeOptions& options = {});

// The application object; raises automation::AutomationError when not available.
automation::Variant CreateLibreOfficeApplication(const OfficeOptions& options = {});

// What the application's office process is doing, for tests and measurements.
struct OfficeProcessInfo {
  int processId = 0;        // 0 when no office is running
  int starts = 0;           // offices started so far
  double lastStartSeconds = 0;  // start and connect time of the latest office
  long peakMemoryKiB = 0;   // highest resident size seen (also across restarts)
  int documents = 0;        // documents opened
  std::vector<int> startedProcessIds;  // every office process started, in order
};

// The information of an application made by CreateLibreOfficeApplication; raises for any
// other object.
OfficeProcessInfo InspectLibreOfficeApplication(const automation::Variant& application);

}  // namespace plenwick::office
