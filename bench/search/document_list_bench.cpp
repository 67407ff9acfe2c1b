// Filling the document list with the result of a search that found many files, the
// way AddDocuments does it (rows inserted with sorting suspended, one sort, paths looked
// up in the list's index), in slices as the window does it, against the plain way (each row sorted in as it comes, each
// path looked up by walking the rows).
//   document_list_bench [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include "ui/document_list_view.h"

using plenwick::ui::DocumentListView;

namespace {

// Paths as a file share holds them: many folders, names in no particular order, some
// file names repeated in several folders.
QStringList SharePaths(int count) {
  QStringList paths;
  paths.reserve(count);
  QRandomGenerator random(42);
  for (int i = 0; i < count; ++i) {
    paths << QString("/srv/share/dept%1/project%2/%3 report %4.doc")
                 .arg(i % 37)
                 .arg(i % 1013)
                 .arg(random.bounded(1 << 30), 9, 36, QChar('0'))
                 .arg(i % 50);
  }
  return paths;
}

std::unique_ptr<DocumentListView> ShownList() {
  auto list = std::make_unique<DocumentListView>();
  list->resize(700, 320);
  list->show();
  return list;
}

void BM_FillList(benchmark::State& state) {
  const QStringList paths = SharePaths(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto list = ShownList();
    state.ResumeTiming();
    benchmark::DoNotOptimize(list->AddDocuments(paths));
    QCoreApplication::processEvents();  // the first paint of the filled list
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillList)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// As the window fills the list after a search: a slice of 5,000 rows per turn of the
// event loop, then one sort. "longest_step_ms" is the longest the window goes without
// handling its events (the last step holds the sort).
void BM_FillListInSlices(benchmark::State& state) {
  const QStringList paths = SharePaths(int(state.range(0)));
  double longest = 0, last = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto list = ShownList();
    state.ResumeTiming();
    list->BeginAdding(paths);
    bool more = true;
    while (more) {
      QElapsedTimer step;
      step.start();
      more = list->AddSome(5000);
      if (!more) QCoreApplication::processEvents();  // the first paint of the sorted list
      last = double(step.nsecsElapsed()) / 1e6;
      longest = std::max(longest, last);
      QCoreApplication::processEvents();
    }
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
  state.counters["longest_step_ms"] = longest;
  state.counters["last_step_ms"] = last;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillListInSlices)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each path checked by a walk over the rows, each row sorted in on its own.
void BM_FillListRowByRow(benchmark::State& state) {
  const QStringList paths = SharePaths(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto list = ShownList();
    state.ResumeTiming();
    for (const QString& path : paths) {
      const QString name = DocumentListView::FileNameOf(path);
      bool listed = false;
      for (int row = 0; row < list->topLevelItemCount() && !listed; ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        listed = item->text(0) == name && item->text(1) == path;
      }
      if (!listed) list->AddDocuments({path});
    }
    QCoreApplication::processEvents();
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillListRowByRow)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A second search of the same share: every path is already listed.
void BM_SearchAgainAllListed(benchmark::State& state) {
  const QStringList paths = SharePaths(int(state.range(0)));
  DocumentListView list;
  list.AddDocuments(paths);
  for (auto _ : state) benchmark::DoNotOptimize(list.AddDocuments(paths));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SearchAgainAllListed)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
