#pragma once
// One libFuzzer target per stored-record reader. A target file holds only its reader:
//
//   #include "fuzz/StoredRecordFuzzer.h"
//   GIN_STORED_RECORD_FUZZER("SomeKey", [](CorvaneLab::IGameStorage& storage) { ...read, check... });
//
// The fuzzer's input is the text stored under the key in a fresh in-memory store; the reader must
// neither crash nor hang whatever it finds there. Checks that fail call Fuzz::Fail, which aborts so
// the fuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "storage/PlayerPrefsGameStorage.h"

namespace Fuzz {

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

template <class Reader>
int ReadStored(const char* key, const std::uint8_t* data, std::size_t size, Reader&& reader) {
    static const bool quiet = [] {
        Engine::Log::SetStderrEnabled(false);  // every input is a broken record: millions of warnings
        return true;
    }();
    (void)quiet;
    Engine::MemoryPreferenceStore store;
    store.SetString(key, std::string(reinterpret_cast<const char*>(data), size));
    CorvaneLab::PlayerPrefsGameStorage storage(store);
    reader(storage);
    return 0;
}

} // namespace Fuzz

#define GIN_STORED_RECORD_FUZZER(key, reader)                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {          \
        return ::Fuzz::ReadStored(key, data, size, reader);                                      \
    }
