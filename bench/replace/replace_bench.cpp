// Replace All on a document part of one paragraph, N doubling from 10k to 1M:
//   LongRun     one run of N letters "e", Find "e" Replace "ee" (N matches);
//   ManyRuns/*  N one-character runs: remove highlighting, replace font size, replace text
//               and font (the format-only passes and a text replacement with formatting),
//               and a search that finds nothing (the cost of parsing and writing).
// Each iteration parses the part, replaces and writes the part again, as a save does.
// Counters: part_MB (the part's size), peak_x (the most heap held at once during the
// iteration, as a multiple of the part's size).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "wordml/model/replace_all.h"
#include "wordml/xml/xml_part.h"

namespace {

std::atomic<long long> gHeld{0}, gPeak{0};

void Count(long long bytes) {
  const long long now = gHeld.fetch_add(bytes) + bytes;
  long long peak = gPeak.load();
  while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
  }
}

void* CountedAlloc(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (p) Count(static_cast<long long>(malloc_usable_size(p)));
  return p;
}

void CountedFree(void* p) {
  if (!p) return;
  Count(-static_cast<long long>(malloc_usable_size(p)));
  std::free(p);
}

}  // namespace

void* operator new(size_t size) {
  if (void* p = CountedAlloc(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete(void* p, size_t) noexcept { CountedFree(p); }

namespace {
// The document tree is allocated by pugixml, which allocates through its own functions.
const bool kTreeCounted = [] {
  pugi::set_memory_management_functions(CountedAlloc, CountedFree);
  return true;
}();
}  // namespace

namespace {

using namespace plenwick::wordml;

constexpr const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p>";
constexpr const char* kTail = "</w:p><w:sectPr/></w:body></w:document>";

std::string LongRunPart(int64_t n) {
  return std::string(kHead) + "<w:r><w:t>" + std::string(static_cast<size_t>(n), 'e') + "</w:t></w:r>" + kTail;
}

std::string ManyRunsPart(int64_t n) {
  std::string part = kHead;
  const std::string run = "<w:r><w:rPr><w:sz w:val=\"22\"/><w:highlight w:val=\"yellow\"/></w:rPr><w:t>e</w:t></w:r>";
  part.reserve(part.size() + run.size() * static_cast<size_t>(n) + 64);
  for (int64_t i = 0; i < n; ++i) part += run;
  return part + kTail;
}

void Run(benchmark::State& state, const std::string& part, const ReplaceRequest& request,
         bool everyOneMatches = true) {
  const StyleSheet styles;
  int matches = 0;
  double peak = 0;
  for (auto _ : state) {
    const long long before = gHeld.load();
    gPeak.store(before);
    {
      pugi::xml_document doc;
      ParseXmlPart(doc, part, "word/document.xml");
      const WmlNames w(doc.document_element());
      const pugi::xml_node body = w.Child(doc.document_element(), "body");
      matches = ReplaceAll(w, body, request, [&]() -> const StyleSheet& { return styles; });
      benchmark::DoNotOptimize(WriteXmlPart(doc));
    }
    peak = static_cast<double>(gPeak.load() - before);
  }
  if (everyOneMatches && matches < state.range(0)) state.SkipWithError("fewer matches than runs or letters");
  state.SetComplexityN(state.range(0));
  state.counters["part_MB"] = static_cast<double>(part.size()) / 1e6;
  state.counters["peak_x"] = peak / static_cast<double>(part.size());
}

void BM_LongRun_EToEe(benchmark::State& state) {
  ReplaceRequest r;
  r.findText = "e";
  r.replaceText = "ee";
  Run(state, LongRunPart(state.range(0)), r);
}

// The floor: parsing, one search that finds nothing, and writing.
// N paragraphs of one letter joined into one: "^p" replaced by a space.
void BM_ManyParagraphs_MarksJoined(benchmark::State& state) {
  std::string part = kHead;
  for (int64_t i = 0; i < state.range(0); ++i) part += "<w:r><w:t>e</w:t></w:r></w:p><w:p>";
  part += "<w:r><w:t>end</w:t></w:r>";
  ReplaceRequest r;
  r.findText = "^p";
  r.replaceText = " ";
  Run(state, part + kTail, r);
}

// One run of N letters split into N paragraphs: "e" replaced by "e^p".
void BM_LongRun_SplitIntoParagraphs(benchmark::State& state) {
  ReplaceRequest r;
  r.findText = "e";
  r.replaceText = "e^p";
  Run(state, LongRunPart(state.range(0)), r);
}

void BM_ManyRuns_NothingFound(benchmark::State& state) {
  ReplaceRequest r;
  r.findText = "x";
  r.replaceText = "y";
  Run(state, ManyRunsPart(state.range(0)), r, false);
}

void BM_ManyRuns_RemoveHighlighting(benchmark::State& state) {
  ReplaceRequest r;
  r.format = true;
  r.find.highlight = true;
  r.replacement.highlight = false;
  Run(state, ManyRunsPart(state.range(0)), r);
}

void BM_ManyRuns_ReplaceFontSize(benchmark::State& state) {
  ReplaceRequest r;
  r.format = true;
  r.find.halfPoints = 22;
  r.replacement.halfPoints = 28;
  Run(state, ManyRunsPart(state.range(0)), r);
}

void BM_ManyRuns_ReplaceTextAndFont(benchmark::State& state) {
  ReplaceRequest r;
  r.format = true;
  r.findText = "e";
  r.replaceText = "e";
  r.find.halfPoints = 22;
  r.find.name = "Times New Roman";
  r.find.bold = r.find.italic = false;
  r.find.underline = 0;
  r.replacement.halfPoints = 28;
  r.replacement.name = "Arial";
  r.replacement.bold = r.replacement.italic = false;
  r.replacement.underline = 0;
  Run(state, ManyRunsPart(state.range(0)), r);
}

// 10k, 20k, ... 640k, then 1M (the size aimed at) and 1.28M.
void Doubling(benchmark::internal::Benchmark* b) {
  for (int64_t n = 10000; n <= 640000; n *= 2) b->Arg(n);
  b->Arg(1000000)->Arg(1280000);
}

#define PLENWICK_DOUBLING(bm) \
  BENCHMARK(bm)->Apply(Doubling)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond)

PLENWICK_DOUBLING(BM_LongRun_EToEe);
PLENWICK_DOUBLING(BM_LongRun_SplitIntoParagraphs);
PLENWICK_DOUBLING(BM_ManyParagraphs_MarksJoined);
PLENWICK_DOUBLING(BM_ManyRuns_NothingFound);
PLENWICK_DOUBLING(BM_ManyRuns_RemoveHighlighting);
PLENWICK_DOUBLING(BM_ManyRuns_ReplaceFontSize);
PLENWICK_DOUBLING(BM_ManyRuns_ReplaceTextAndFont);

}  // namespace

BENCHMARK_MAIN();
