// Cost of a saved-progress write on the real SQLite store: one key, as most writes are, and a
// purchase's two keys in one transaction.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh folder under /tmp, removed afterwards.
class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (fs::temp_directory_path() / "nr_store_bench_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    store_ = engine::SqliteStore::Open(folder_ / "prefs.db");
  }
  ~ScratchStore() {
    store_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  engine::SqliteStore* get() { return store_.get(); }

 private:
  fs::path folder_;
  std::unique_ptr<engine::SqliteStore> store_;
};

void BM_SetOneKey(benchmark::State& state) {
  ScratchStore scratch;
  if (!scratch.get()) return state.SkipWithError("no store");
  int coins = 0;
  for (auto _ : state) benchmark::DoNotOptimize(scratch.get()->Set("Coins", ++coins));
}
BENCHMARK(BM_SetOneKey);

void BM_SetAPurchase(benchmark::State& state) {
  ScratchStore scratch;
  if (!scratch.get()) return state.SkipWithError("no store");
  int coins = 0;
  for (auto _ : state) benchmark::DoNotOptimize(scratch.get()->SetAll({{"Coins", ++coins}, {"Bike2Lock", coins & 1}}));
}
BENCHMARK(BM_SetAPurchase);

}  // namespace

BENCHMARK_MAIN();
