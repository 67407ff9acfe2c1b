#pragma once
// TmFileScan: finds the entries under folders whose names match wildcard patterns,
// walking in a worker thread (TSearchThread) so that the caller's thread stays free.
// Every found path, then the end of the walk, is handed to the component's thread by
// a blocking call, where OnFileFound and OnReady run. A component serves one search.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

namespace plenwick::search {

class HandOver;
class TSearchThread;

// Sender is the worker, not the component. FileName is one full found path.
using TOnFileFoundEvent = std::function<void(QObject* Sender, QString FileName)>;
// SearchResult holds every found path in the order found; it belongs to the worker and
// is valid only during the call.
using TOnReadyEvent = std::function<void(QObject* Sender, const QStringList& SearchResult)>;
// Receives an error raised by OnFileFound or OnReady, on the component's thread.
using TOnHandlerError = std::function<void(std::exception_ptr error)>;

class TmFileScan : public QObject {
  Q_OBJECT

 public:
  explicit TmFileScan(QObject* AOwner = nullptr);
  // Halts a running walk: nothing of it reaches the handlers or this component any
  // more. Does not wait for the worker.
  ~TmFileScan() override;

  // Inputs, copied by Start: changing them later does not affect a running walk.
  QStringList Paths;
  QStringList Filters;  // one filter per entry; each may hold several patterns separated by ";"
  // Entries whose names match one of these patterns are not found (e.g. "old*", the
  // backups of an earlier run). Empty: nothing is left out. Word's owner files ("~$...")
  // are never found.
  QStringList Excludes;
  bool SubDirs = true;
  TOnFileFoundEvent OnFileFound;
  TOnReadyEvent OnReady;
  // An error raised by a handler ends the walk, and the end is never handed over. The
  // error is passed here; without a receiver it goes on to the event loop.
  TOnHandlerError OnHandlerError;

  // Starts a walk unless one is running (or was halted); returns at once.
  void Start();
  // Halts the running walk; returns at once, and from then on no hand-over of that
  // walk reaches a handler, even one already posted. A second Stop does nothing.
  void Stop();

  bool Searching() const { return FSearching; }
  bool Halted() const { return FHalted; }

 private:
  friend class TSearchThread;

  QPointer<TSearchThread> FWorker;  // not owned: the worker releases itself
  std::shared_ptr<HandOver> FHandOver;
  bool FHalted = false;
  bool FSearching = false;
};

}  // namespace plenwick::search
