#pragma once
// plenwick-batch's exit statuses, and its messages on standard error that go with them.

#include <string>

namespace plenwick::cli {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // a document failed, or a file could not be read or written
constexpr int kExitUsage = 2;

// "plenwick-batch: <message>" and a pointer to --help; returns kExitUsage.
int UsageFailure(const std::string& message);
// "plenwick-batch: <message>"; returns kExitFailed.
int Failure(const std::string& message);

}  // namespace plenwick::cli
