#pragma once
// A stand-in for the word processor's application object that records every late-bound
// call as one line of text, answers scripted results and can fail at a chosen call.
//
// A recorded line reads:  <object path> <get|put|call> <member>(<arguments>)
// e.g.  Word.Selection.Find.Font put Size(double:8&)
//       Word.Documents call Open(FileName:=str:"/d/a.docx"&, PasswordDocument:=str:""&)

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/dispatch.h"

namespace plenwick::testing {

class RecordingWord {
 public:
  RecordingWord();

  // The application object; every object reached from it records into this log.
  automation::Variant Application();

  // Every call in order; with includeGets false, only puts and method calls.
  std::vector<std::string> Calls(bool includeGets = false) const;
  void ClearCalls() { calls_.clear(); }

  // Result of a get or call, keyed by "<path> <member>" or "<path> <member>(<first arg>)",
  // e.g. "Word.ActiveDocument ComputeStatistics(0)" or "Word.ActiveDocument.Footnotes Count".
  // Scripted results are matched before the default (an object for unscripted gets).
  // "Word AutomationSecurity" answers 1, as Word does when it starts.
  void Script(const std::string& key, automation::Variant result) { results_[key] = result; }

  // Makes the n-th (1-based) recorded call whose line starts with `prefix` raise an
  // AutomationError with `message`.
  void FailAt(const std::string& prefix, std::string message, int occurrence = 1);

  // A collection's members (For Each): as many objects "<path>(1)", "<path>(2)" ... as the
  // number scripted under "<path> _NewEnum" (none by default). The enumeration is
  // recorded as a get: "<path> enum _NewEnum()". NextStoryRange gives Nothing unless scripted.
  // An object of this word processor at `path`, for scripted results.
  automation::Variant Object(const std::string& path);

  // Called for every recorded line, after it is recorded (for checks of side effects).
  std::function<void(const std::string&)> onCall;

 private:
  friend class RecordingObject;
  automation::Variant Handle(const std::string& path, const std::string& member,
                             automation::CallKind kind, automation::CallArgs& args);
  std::vector<automation::Variant> Items(const std::string& path);

  std::vector<std::pair<std::string, bool>> calls_;  // line, is-get
  std::map<std::string, automation::Variant> results_;
  struct Failure {
    std::string prefix, message;
    int remaining;
  };
  std::vector<Failure> failures_;
};

}  // namespace plenwick::testing
