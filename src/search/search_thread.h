#pragma once
// The worker of TmFileScan: walks its own copies of the component's inputs depth first
// and hands each found path over through a HandOver. It releases itself when its body
// ends.

#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>

#include "search/mfile_scan.h"

namespace plenwick::search {

class TSearchThread : public QThread {
  Q_OBJECT

 public:
  // Takes its copies on the calling thread; the body starts with Begin().
  TSearchThread(TmFileScan* scanner, std::shared_ptr<HandOver> handOver);
  ~TSearchThread() override;

  void Begin();

  // Workers created and not yet released, for tests that wait for a clean end.
  static int LiveCount();

 protected:
  void run() override;

 private:
  // False when the walk must end (halted, or a handler raised an error).
  bool SearchFolder(const QString& folder, const QString& filter, QStringList& branch);
  bool HandOverFound();
  bool Excluded(const QString& name) const;
  static bool IsOwnerFile(const QString& name);
  void HandOverEnd();

  TmFileScan* FScanner;
  bool FRecurse;
  QStringList FFilterList;
  QStringList FExcludeList;
  QStringList FPathList;
  QString FFoundPath;
  TOnFileFoundEvent FFoundHandler;
  TOnReadyEvent FReadyHandler;
  QStringList FResultList;
  std::shared_ptr<HandOver> handOver_;

  static std::atomic<int> live_;
};

}  // namespace plenwick::search
