#pragma once
// The batch run: one word-processor instance per run, every checked document opened,
// given every task in order, saved over itself and closed, with counts collected.

#include <cstdint>
#include <string>
#include <vector>

#include "automation/provider_registry.h"
#include "automation/variant.h"
#include "automation/word_constants.h"
#include "engine/batch_host.h"
#include "engine/change_counts.h"
#include "engine/run_results.h"
#include "engine/task.h"

namespace plenwick::engine {

using namespace automation::word;  // Word's constants, as the engine passes them

class BatchEngine {
 public:
  explicit BatchEngine(BatchHost& host, std::string progId = "Word.Application");
  ~BatchEngine();
  BatchEngine(const BatchEngine&) = delete;
  BatchEngine& operator=(const BatchEngine&) = delete;

  // A preview runs every task exactly as a real run does, but saves nothing, makes no
  // backup and puts no password: every document is closed without saving. Holds for
  // the runs that follow until it is switched off; Preview() tells what the last run was.
  void SetPreview(bool preview) { preview_ = preview; }
  bool Preview() const { return preview_; }

  // Processes every checked row. Errors inside a document are recorded and the run goes
  // on; an error outside (the word processor cannot be started or quit) is raised.
  void RunBatch();
  // One document: backup, open, tasks, save, close. Raises on failure.
  void ProcessDocument(const std::string& path);
  // One task on the open document.
  void ApplyTask(const TActionTask& task);

  // RunBatch in pieces, for a run that hands out documents one at a time: start the word
  // processor (raises when it cannot), process one listed document (its triple and
  // outcome are appended; failures are recorded, never raised), quit (raises on failure).
  void StartWordProcessor();
  void ProcessListed(const std::string& path);
  void QuitWordProcessor();
  // Drops the report lines and outcomes gathered so far (the totals stay): a caller that
  // takes each document's result as it comes keeps memory flat over a long run.
  void ClearResults() {
    FReportLines.clear();
    FOutcomes.clear();
    FChanges.clear();
  }
  // The engine that served the last listed document, e.g. "LibreOffice".
  const std::string& DocumentEngine() const { return documentEngine_; }

  // The result list: path, word count, letter count per processed document, a count
  // of 0 written as "unknown".
  const std::vector<std::string>& ReportLines() const { return FReportLines; }
  // One entry per triple of ReportLines, in the same order.
  const std::vector<DocumentOutcome>& Outcomes() const { return FOutcomes; }
  // One entry per triple of ReportLines: what each task changed, and the password.
  const std::vector<DocumentChanges>& Changes() const { return FChanges; }
  // The number of tasks of the last run; every entry of Changes() holds this many.
  size_t RunTaskCount() const { return runTaskKinds_.size(); }
  TaskKind RunTaskKind(size_t index) const { return runTaskKinds_.at(index); }
  // Whether the last run had a password to put on the documents.
  bool PasswordGiven() const { return passwordGiven_; }
  // The documents the last run newly protected (in a preview: a real run would), and
  // those of which that is not known because the provider was not asked.
  int NewlyProtectedCount() const;
  int ProtectionNotKnownCount() const;
  int FailedCount() const;
  int32_t TotalWords() const { return TotalWords_; }
  int32_t TotalLetters() const { return TotalLetters_; }
  int32_t WordCount() const { return FWordCount; }
  int32_t LetterCount() const { return FLetterCount; }
  // The provider that served the last run, e.g. "built-in engine".
  const std::string& ProviderName() const { return providerName_; }
  bool HoldsWord() const { return !WordApp.isEmpty() || !ActiveDoc.isEmpty(); }

 private:
  void ReplaceAll(const TActionTask& task);
  void ReplaceText(const TActionTask& task);
  void CountWords(const TActionTask& task);
  void CountLetters(const TActionTask& task);
  void CountNotes(const char* collection, int32_t count);
  void AppendResult(const std::string& path, DocumentOutcome outcome);
  void AskProtection();
  void RecordAnswer(const automation::Variant& result);
  automation::Variant Find() const;
  automation::Variant Replacement() const;
  // Runs `replace` once with the selection's find, or, for a task with Everywhere set,
  // once per story range of the document (StoryRanges and each one's NextStoryRange).
  template <class F>
  void InEachStory(const TActionTask& task, F&& replace);

  BatchHost& host_;
  std::string progId_;
  std::string providerName_;
  std::string documentEngine_;

  automation::Variant WordApp;
  automation::Variant automationSecurity_;  // Word's own setting, put back at Quit
  automation::Variant ActiveDoc;
  int32_t TotalWords_ = 0;
  int32_t TotalLetters_ = 0;
  int32_t FWordCount = 0;
  int32_t FLetterCount = 0;
  // The story range whose Find the replace kinds use; null: the selection's.
  const automation::Variant* storyRange_ = nullptr;
  std::vector<std::string> FReportLines;
  std::vector<DocumentOutcome> FOutcomes;

  bool preview_ = false;
  automation::ProviderExtras extras_;
  std::vector<TaskKind> runTaskKinds_;
  bool passwordGiven_ = false;
  DocumentChanges current_;   // the document being processed
  ChangeCount lastChange_;    // what the last ApplyTask changed
  std::vector<DocumentChanges> FChanges;
};

}  // namespace plenwick::engine
