#pragma once
// The document pass of one worker: one word-processor instance, started once, opens each
// document it is handed, gives it every task in order, saves it over itself and closes
// it, and answers what the document yielded. ParallelRun drives one per worker.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "automation/provider_registry.h"
#include "automation/variant.h"
#include "automation/word_constants.h"
#include "engine/change_counts.h"
#include "engine/document_result.h"
#include "engine/run_request.h"
#include "engine/task.h"
#include "util/file_stamp.h"

namespace plenwick::engine {

using namespace automation::word;  // Word's constants, as the engine passes them

class BatchEngine {
 public:
  // `request` (the word processor, backup, preview, password and tasks) must outlive the
  // engine. A preview runs every task but saves nothing, makes no backup and puts no
  // password: every document is closed without saving.
  explicit BatchEngine(const RunRequest& request);
  ~BatchEngine();
  BatchEngine(const BatchEngine&) = delete;
  BatchEngine& operator=(const BatchEngine&) = delete;

  // Called on the engine's thread when a document has had every task and is about to be
  // saved: the result holds its final counts. A journal records them then, so that a run
  // killed during the save knows, when resumed, what the saved document yielded.
  void OnSaving(std::function<void(const DocumentResult&)> hook) { Saving = std::move(hook); }

  // Starts the word processor (raises when it cannot).
  void StartWordProcessor();
  // One document: its result, also when its pass failed (failures are recorded, never
  // raised). The path must name an existing file.
  DocumentResult ProcessListed(const std::string& path);
  // Quits the word processor (raises on failure).
  void QuitWordProcessor();

  // The pass itself: open, tasks, backup, save, close. Raises on failure.
  void ProcessDocument(const std::string& path);
  // One task on the open document.
  void ApplyTask(const TActionTask& task);

  // The provider that serves this engine, e.g. "built-in engine".
  const std::string& ProviderName() const { return Provider; }
  // The providers preferred to it that could not serve, with their answers (empty when
  // the most preferred one served).
  const std::string& PassedOver() const { return PassedOverText; }
  bool HoldsWord() const { return !WordApp.isEmpty() || !ActiveDoc.isEmpty(); }

 private:
  void ReplaceAll(const TActionTask& task);
  void ReplaceText(const TActionTask& task);
  void CountWords(const TActionTask& task);
  void CountNotes(const char* collection, int32_t count);
  void CountLetters(const TActionTask& task);
  void AskProtection();
  // Before the save of a document the tasks changed (or may have): fails it for what is
  // known to stop the save, in a preview too, then makes its backup in a run.
  void PrepareSave(const std::string& path, const std::optional<util::FileStamp>& openedAs);
  void RecordAnswer(const automation::Variant& result);
  // The engine serving the document being processed: the provider's own name unless it
  // hands documents on to another engine.
  std::string ServingEngine() const;
  automation::Variant Find() const;
  automation::Variant Replacement() const;
  // Runs `replace` once with the selection's find, or, for a task with Everywhere set,
  // once per story range of the document (StoryRanges and each one's NextStoryRange).
  template <class F>
  void InEachStory(const TActionTask& task, F&& replace);

  const RunRequest& Request;
  std::function<void(const DocumentResult&)> Saving;
  std::string Provider;
  std::string PassedOverText;
  automation::ProviderExtras Extras;

  automation::Variant WordApp;
  automation::Variant AutomationSecurity;  // Word's own setting, put back at Quit
  automation::Variant ActiveDoc;
  // The story range whose Find the replace kinds use; null: the selection's.
  const automation::Variant* StoryRange = nullptr;
  bool OpenCalled = false;  // the document being processed reached Documents.Open
  DocumentResult Current;   // the document being processed
  ChangeCount LastChange;   // what the last ApplyTask changed
};

}  // namespace plenwick::engine
