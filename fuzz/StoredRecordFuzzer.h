#pragma once
// One libFuzzer target per stored-record reader. A target file holds only its reader:
//
//   #include "fuzz/StoredRecordFuzzer.h"
//   GIN_STORED_RECORD_FUZZER("SomeKey", [](CorvaneLab::IGameStorage& storage) { ...read, check... });
//   GIN_STORED_VALUES_FUZZER(KeyList(), [](CorvaneLab::IGameStorage& storage) { ... });
//
// The fuzzer's input is the text stored under the key (or the values of the keys) in a fresh
// in-memory store; the reader must neither crash nor hang whatever it finds there. Checks that fail call Fuzz::Fail, which aborts so
// the fuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// For readers of plain values: the input fills each key in turn with 5 bytes, a kind (int, real, text,
// nothing) and 4 bytes of value (a text is the value's decimal form).
inline void StoreValues(Engine::MemoryPreferenceStore& store, const std::vector<std::string>& keys,
                        const std::uint8_t* data, std::size_t size) {
    for (const std::string& key : keys) {
        if (size < 5) return;
        std::int32_t value = 0;
        std::memcpy(&value, data + 1, sizeof value);
        switch (data[0] % 4) {
        case 0: store.SetInt(key, value); break;
        case 1: store.SetFloat(key, static_cast<float>(value) / 16.0f); break;
        case 2: store.SetString(key, std::to_string(value)); break;
        default: break;
        }
        data += 5;
        size -= 5;
    }
}

template <class Reader>
int ReadValues(const std::vector<std::string>& keys, const std::uint8_t* data, std::size_t size, Reader&& reader) {
    static const bool quiet = [] {
        Engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    Engine::MemoryPreferenceStore store;
    StoreValues(store, keys, data, size);
    CorvaneLab::PlayerPrefsGameStorage storage(store);
    reader(storage);
    return 0;
}

} // namespace Fuzz

#define GIN_STORED_VALUES_FUZZER(keys, reader)                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {          \
        return ::Fuzz::ReadValues(keys, data, size, reader);                                     \
    }

#define GIN_STORED_RECORD_FUZZER(key, reader)                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {          \
        return ::Fuzz::ReadStored(key, data, size, reader);                                      \
    }
