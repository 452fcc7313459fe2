// Cost of the preference store: what one Set costs the game, autocommitted or batched.
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Gives a benchmark a store in a temporary folder of its own, so rows written by one run can't
// change the cost of the next.
class StoreFile {
public:
    StoreFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gin-bench-XXXXXX").string();
        // mkdtemp replaces the six X's in the buffer itself, hence a writable string; the folder
        // is taken from it only after success.
        if (::mkdtemp(pattern.data())) _folder = pattern;
        _store.Open(_folder / "prefs.sqlite3");
    }
    // The store is closed before its file is deleted, and the error_code overload keeps a failed
    // removal from throwing out of a destructor.
    ~StoreFile() {
        _store.Close();
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }
    Engine::PreferenceStore& Store() { return _store; }

private:
    std::filesystem::path _folder;
    Engine::PreferenceStore _store;
};

void BM_AutocommitSetInt(benchmark::State& state) {
    StoreFile file;
    int i = 0;
    for (auto _ : state) {
        ++i;
        // After the first 64 calls the keys repeat with new values: call 65 writes 65 over the 1
        // in Key1, so a long run mostly measures overwriting.
        benchmark::DoNotOptimize(file.Store().SetInt("Key" + std::to_string(i % 64), i));
    }
}
BENCHMARK(BM_AutocommitSetInt);

void BM_AutocommitSetStringRecord(benchmark::State& state) {
    StoreFile file;
    const std::string record(2048, 'x');  // about the size of a saved game
    for (auto _ : state) benchmark::DoNotOptimize(file.Store().SetString("GameSaveKey", record));
}
BENCHMARK(BM_AutocommitSetStringRecord);

void BM_BatchedSetInt(benchmark::State& state) {
    StoreFile file;
    constexpr int kBatch = 100;
    for (auto _ : state)
        file.Store().Transact([&] {
            for (int i = 0; i < kBatch; ++i) file.Store().SetInt("Key" + std::to_string(i), i);
        });
    // An iteration is 100 Sets in one Transact; counting them as items gives a rate per Set to
    // hold against the autocommitted one.
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_BatchedSetInt);

void BM_GetInt(benchmark::State& state) {
    StoreFile file;
    file.Store().SetInt("Key", 1);
    for (auto _ : state) benchmark::DoNotOptimize(file.Store().GetInt("Key"));
}
BENCHMARK(BM_GetInt);

// Same keys and values as BM_AutocommitSetInt, so the difference is the cost of the file store.
void BM_MemorySetInt(benchmark::State& state) {
    Engine::MemoryPreferenceStore store;
    int i = 0;
    for (auto _ : state) {
        ++i;
        benchmark::DoNotOptimize(store.SetInt("Key" + std::to_string(i % 64), i));
    }
}
BENCHMARK(BM_MemorySetInt);

} // namespace

BENCHMARK_MAIN();
