// A search of a very large tree (by default 1,000,000 files), measured as the window
// lives it: how long the walk takes, the longest time the receiving thread's event loop
// was kept from running meanwhile (what the user feels as a frozen window), how soon a
// Stop ends the worker (in a walk that finds everything, and in one that finds nothing,
// where the walk used to go on to the end of the current subtree), and how long the
// document list takes to take the whole result.
//   search_scale_bench [FILES] [FOLDER]
// FOLDER (default: a folder in the temporary folder, kept for the next run) receives the
// tree once: 1000 folders of FILES/1000 ".doc" files and a few others each.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <cstdio>

#include "search/mfile_scan.h"
#include "search/search_thread.h"
#include "ui/document_list_view.h"

using plenwick::search::TmFileScan;
using plenwick::search::TSearchThread;

namespace {

void MakeTree(const QString& root, int files) {
  const QString marker = root + QString("/.made-%1").arg(files);
  if (QFile::exists(marker)) return;
  std::printf("making %d files under %s ...\n", files, qPrintable(root));
  std::fflush(stdout);
  const int perFolder = std::max(1, files / 1000);
  for (int made = 0; made < files; ++made) {
    const QString folder = root + QString("/d%1/s%2").arg(made / perFolder % 50).arg(made / perFolder);
    if (made % perFolder == 0) {
      QDir().mkpath(folder);
      QFile(folder + "/notes.txt").open(QIODevice::WriteOnly);
    }
    QFile(folder + QString("/file%1.doc").arg(made)).open(QIODevice::WriteOnly);
  }
  QFile(marker).open(QIODevice::WriteOnly);
}

struct Walk {
  double seconds = 0;
  qint64 found = 0;
  qint64 longestStallMs = 0;  // longest gap between two 5 ms ticks of the event loop
  double stopMs = -1;         // from Stop until the worker has ended
  QStringList result;
};

// Searches `root` for `filter`; with `stopAfterMs` >= 0 stops the search then.
Walk Search(const QString& root, const QString& filter, int stopAfterMs) {
  Walk walk;
  QEventLoop loop;
  TmFileScan scan;
  scan.Paths = {root};
  scan.Filters = {filter};
  scan.OnFileFound = [&walk](QObject*, QString) { ++walk.found; };
  scan.OnReady = [&](QObject*, const QStringList& result) {
    walk.result = result;
    loop.quit();
  };
  QElapsedTimer clock, tick;
  QTimer ticker;
  ticker.setInterval(5);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    walk.longestStallMs = std::max(walk.longestStallMs, tick.restart());
  });
  QElapsedTimer stopped;
  if (stopAfterMs >= 0) {
    QTimer::singleShot(stopAfterMs, [&] {
      stopped.start();
      scan.Stop();
      QTimer* poll = new QTimer(&scan);
      QObject::connect(poll, &QTimer::timeout, [&, poll] {
        if (TSearchThread::LiveCount() > 0) return;
        walk.stopMs = double(stopped.nsecsElapsed()) / 1e6;
        poll->stop();
        loop.quit();
      });
      poll->start(0);
    });
  }
  clock.start();
  tick.start();
  ticker.start();
  scan.Start();
  loop.exec();
  walk.seconds = double(clock.nsecsElapsed()) / 1e9;
  return walk;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int files = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const QString root = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                : QDir::tempPath() + QString("/plenwick-search-%1").arg(files);
  MakeTree(root, files);

  const Walk all = Search(root, "*.doc", -1);
  std::printf("search \"*.doc\": %lld found in %.2f s (%.0f /s), event loop stalled at most %lld ms\n",
              static_cast<long long>(all.found), all.seconds, double(all.found) / all.seconds,
              static_cast<long long>(all.longestStallMs));
  const Walk none = Search(root, "*.nothing", -1);
  std::printf("search \"*.nothing\": whole walk %.2f s\n", none.seconds);
  for (const char* filter : {"*.doc", "*.nothing"}) {
    const Walk stop = Search(root, filter, 300);
    std::printf("Stop 0.3 s into \"%s\": the worker ended %.2f ms after Stop (%lld found)\n", filter,
                stop.stopMs, static_cast<long long>(stop.found));
  }

  plenwick::ui::DocumentListView list;
  list.resize(700, 320);
  list.show();
  QElapsedTimer fill;
  fill.start();
  const int added = list.AddDocuments(all.result);
  QCoreApplication::processEvents();
  std::printf("document list: %d rows added and painted in %.2f s\n", added,
              double(fill.nsecsElapsed()) / 1e9);
  return 0;
}
