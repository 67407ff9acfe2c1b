#include "search/mfile_scan.h"

#include "search/hand_over.h"
#include "search/search_thread.h"

namespace plenwick::search {

TmFileScan::TmFileScan(QObject* AOwner) : QObject(AOwner) {}

TmFileScan::~TmFileScan() {
  // The worker only ever reaches this object through the hand-over; halting it here
  // keeps a running walk from calling into a destroyed component or its handlers.
  if (FHandOver) FHandOver->Halt();
}

void TmFileScan::Start() {
  if (!FSearching) {
    FHandOver = HandOver::Create(this, OnHandlerError);
    FWorker = new TSearchThread(this, FHandOver);
    FWorker->Begin();
  }
  FSearching = true;
}

void TmFileScan::Stop() {
  if (FHalted) return;
  FHalted = true;
  if (FHandOver) FHandOver->Halt();
}

}  // namespace plenwick::search
