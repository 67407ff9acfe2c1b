// Word's wildcards on a hostile document: Find All over N characters, N doubling from
// 64k to 1M, for patterns that drive a backtracking matcher into exponential or quadratic
// time. With RE2 the time per character stays flat as N grows (linear time):
//   NestedRepeat  "(a@)@b" on "aaaa…" (no b: every start fails only at the end)
//   LazyRuns      "<*>x" on words "aaaa " (a * that must reach far before failing)
//   Groups        "(?)(?)*(?)^13": groups around a * on text without a paragraph mark
//   ManyMatches   "<[a-z]@>" on ordinary words (a match every few characters)
// Counter: per_char, the CPU time per character of the text.

#include <benchmark/benchmark.h>

#include <string>

#include "search/wildcard_finder.h"

namespace {

using plenwick::search::WildcardFinder;
using plenwick::search::WildcardSubject;

std::u32string Repeat(std::u32string_view unit, size_t n) {
  std::u32string s;
  s.reserve(n + unit.size());
  while (s.size() < n) s.append(unit);
  s.resize(n);
  return s;
}

void FindAll(benchmark::State& state, const char* pattern, std::u32string_view unit) {
  const std::u32string text = Repeat(unit, static_cast<size_t>(state.range(0)));
  const WildcardFinder finder(pattern);
  size_t matches = 0;
  for (auto _ : state) {
    const WildcardSubject subject(text);
    matches = 0;
    size_t at = 0;
    while (auto m = finder.Find(subject, at)) {
      ++matches;
      at = m->end;
    }
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matches"] = static_cast<double>(matches);
  // Seconds per character (shown with an SI prefix: 6n is 6 ns).
  state.counters["per_char"] = benchmark::Counter(
      static_cast<double>(text.size()) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void NestedRepeat(benchmark::State& s) { FindAll(s, "(a@)@b", U"a"); }
void LazyRuns(benchmark::State& s) { FindAll(s, "<*>x", U"aaaa "); }
void Groups(benchmark::State& s) { FindAll(s, "(?)(?)*(?)^13", U"abc def "); }
void ManyMatches(benchmark::State& s) { FindAll(s, "<[a-z]@>", U"the quick brown fox "); }

BENCHMARK(NestedRepeat)->RangeMultiplier(2)->Range(1 << 16, 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(LazyRuns)->RangeMultiplier(2)->Range(1 << 16, 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(Groups)->RangeMultiplier(2)->Range(1 << 16, 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(ManyMatches)->RangeMultiplier(2)->Range(1 << 16, 1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
