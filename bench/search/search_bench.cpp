// The folder search's cost per found entry: the walk plus one blocking hand-over to
// the receiving thread for every entry. Builds a tree of files in a temporary folder.
//   search_bench [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include "search/mfile_scan.h"

using plenwick::search::TmFileScan;

namespace {

const QString& Tree(int files) {
  static QTemporaryDir dir;
  static int made = 0;
  for (; made < files; ++made) {
    const QString folder = dir.path() + QString("/d%1/s%2").arg(made % 20).arg(made % 200);
    QDir().mkpath(folder);
    QFile(folder + QString("/file%1.doc").arg(made)).open(QIODevice::WriteOnly);
  }
  static const QString path = dir.path();
  return path;
}

void BM_SearchTree(benchmark::State& state) {
  const QString root = Tree(int(state.range(0)));
  qsizetype found = 0;
  for (auto _ : state) {
    QEventLoop loop;
    TmFileScan scan;
    scan.Paths = {root};
    scan.Filters = {"*.doc"};
    scan.OnFileFound = [&found](QObject*, QString) { ++found; };
    scan.OnReady = [&loop](QObject*, const QStringList&) { loop.quit(); };
    scan.Start();
    loop.exec();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["found"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_SearchTree)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
