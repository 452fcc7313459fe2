/*
 * Checks the small user record that is kept as JSON text under one key and rewritten at each
 * start. CountSession reads the stored text, adds one session and returns the record together with
 * whether this was the first start. The tests plant text in an in-memory store, run one or more
 * starts and compare the record, the stored text and the warnings.
 */
#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "services/corvane/UserDataRepository.h"
#include "storage/PlayerPrefsGameStorage.h"

using namespace Corvane;

TEST(UserDataRecord, EachStartCountsOneSessionAndKeepsTheInstallDate) {
    Engine::MemoryPreferenceStore store;
    CorvaneLab::PlayerPrefsGameStorage storage(store);
    UserDataRepository repository(storage);
    const auto first = repository.CountSession("2026-12-24");
    EXPECT_TRUE(first.FirstOpenEver);
    // The whole text is compared, so member names, their order and the compact form are all fixed
    // by this line.
    EXPECT_EQ(store.GetString("corvanedata"),
              R"({"CorvaneId":"","token":"","installDate":"2026-12-24","sessionCount":1})");
    // Later dates are passed in but must not replace the install date of the first start.
    repository.CountSession("2026-12-25");
    const auto third = repository.CountSession("2027-01-02");
    EXPECT_FALSE(third.FirstOpenEver);
    EXPECT_EQ(third.Record.sessionCount, 3);
    EXPECT_EQ(third.Record.installDate, "2026-12-24");
}

TEST(UserDataRecord, UnreadableTextIsKeptAsideAndAFreshRecordBegins) {
    // The first text breaks off and cannot be parsed. The others are valid JSON but no usable
    // record: an array, a count of the wrong type and null.
    for (const char* broken : {"{\"sessionCount\":", "[1,2]", "{\"sessionCount\":\"many\"}", "null"}) {
        Engine::LogCapture log(false);
        Engine::MemoryPreferenceStore store;
        store.SetString("corvanedata", broken);
        CorvaneLab::PlayerPrefsGameStorage storage(store);
        const auto started = UserDataRepository(storage).CountSession("2026-12-24");
        EXPECT_EQ(started.Record.sessionCount, 1) << broken;
        EXPECT_EQ(started.Record.installDate, "2026-12-24") << broken;
        // The copy is the original text byte for byte, not a repaired one.
        EXPECT_EQ(store.GetString("corvanedata.broken"), broken);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "kept under corvanedata.broken")) << broken;
    }
    // Members an older record lacks keep their defaults.
    Engine::MemoryPreferenceStore store;
    // The stored 4 plus this start gives 5, so the missing members do not make the record count as
    // broken.
    store.SetString("corvanedata", R"({"sessionCount":4})");
    CorvaneLab::PlayerPrefsGameStorage storage(store);
    EXPECT_EQ(UserDataRepository(storage).CountSession("2026-12-24").Record.sessionCount, 5);
}

// Found by the fuzzer: a count at the top overflowed (a sanitizer abort at every start), a negative one
// counted on from below zero.
TEST(UserDataRecord, TheSessionCountStopsAtTheTopAndANegativeOneReadsAsZero) {
    // 2147483647 is the largest 32-bit int and stays there without a warning. The -3 is read as 0
    // with one warning, and this start makes it 1.
    const struct {
        const char* Stored;
        int Counted;
        std::size_t Warnings;
    } cases[] = {{R"({"sessionCount":2147483647})", 2147483647, 0}, {R"({"sessionCount":-3})", 1, 1}};
    for (const auto& c : cases) {
        Engine::LogCapture log(false);
        Engine::MemoryPreferenceStore store;
        store.SetString("corvanedata", c.Stored);
        CorvaneLab::PlayerPrefsGameStorage storage(store);
        EXPECT_EQ(UserDataRepository(storage).CountSession("2026-12-24").Record.sessionCount, c.Counted) << c.Stored;
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.Warnings) << c.Stored;
    }
}
