#include "engine/platform/DeviceInfo.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine_platform/TempFolder.h"
#include "storage/PlayerPrefsGameStorage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using CorvaneLab::DateTime;
using CorvaneLab::PlayerPrefsGameStorage;
using Engine::LogLevel;

namespace {

struct Card {
    int Suit = 0;
    int Rank = 0;
};
GIN_JSON_RECORD(Card, Suit, Rank)

struct SavedHand {
    std::vector<Card> Cards;
    std::string Owner;
    float Rating = 0.0f;
    bool Knocked = false;
};
GIN_JSON_RECORD(SavedHand, Cards, Owner, Rating, Knocked)

class GameStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads _language when it is called, so a test switches language just by
        // assigning to that member.
        PlayerPrefsGameStorage::SetLanguageCodeProvider([this] { return _language; });
    }
    // The provider is static and holds a pointer to this fixture, so it must be removed before the
    // fixture goes away; a later test would otherwise call into a destroyed object.
    void TearDown() override { PlayerPrefsGameStorage::SetLanguageCodeProvider(nullptr); }

    Engine::MemoryPreferenceStore _store;
    PlayerPrefsGameStorage _storage{_store};
    std::string _language = "en";
};

TEST_F(GameStorageTest, BoolsAreOneOrZeroAndOnlyOneReadsTrue) {
    EXPECT_TRUE(_storage.GetBool("flag", true));
    EXPECT_FALSE(_storage.GetBool("flag", false));
    _storage.SetBool("flag", true);
    EXPECT_EQ(_store.GetInt("flag"), 1);
    _storage.SetBool("flag", false);
    // The default of 9 tells a stored 0 from a missing value.
    EXPECT_EQ(_store.GetInt("flag", 9), 0);
    // An integer other than 1 reads as false even when the default is true; the default is for a
    // key that holds no integer.
    _store.SetInt("flag", 2);
    EXPECT_FALSE(_storage.GetBool("flag", true));
    _store.SetString("flag", "1");  // a text is not the integer 1
    EXPECT_TRUE(_storage.GetBool("flag", true));
    EXPECT_FALSE(_storage.GetBool("flag", false));
}

TEST_F(GameStorageTest, LocaleDependentKeysCarryTheLanguageCode) {
    _storage.SetInt("K", 5, true);
    _storage.SetString("Name", "Ann", true);
    EXPECT_TRUE(_storage.HasKey("en-K"));
    EXPECT_FALSE(_storage.HasKey("K"));
    EXPECT_EQ(_storage.GetInt("K", 0, true), 5);
    // The plain key was never written, so the default comes back although en-K holds 5.
    EXPECT_EQ(_storage.GetInt("K", -1), -1);
    EXPECT_EQ(_store.GetString("en-Name"), "Ann");

    _storage.Clear("K");  // Clear always uses the key itself
    EXPECT_TRUE(_storage.HasKey("en-K"));

    // The prefix is worked out on each call: the same key now means fr-K, which is still absent,
    // and en-K is out of reach until the language changes back.
    _language = "fr";
    EXPECT_EQ(_storage.GetInt("K", 0, true), 0);
    _storage.SetFloat("K", 1.5f, true);
    EXPECT_EQ(_store.GetFloat("fr-K"), 1.5f);
    EXPECT_EQ(_storage.GetInt("K", 0, true), 0);  // another kind under that key
}

TEST_F(GameStorageTest, DateTimesAreStoredAsTicksSinceYearOne) {
    using namespace std::chrono;
    const DateTime y2k = sys_days(year{2000} / January / 1);
    _storage.SetDateTime("When", y2k);
    // January 1, 2000 is 730119 days after January 1 of the year 1, and a day has 864000000000
    // ticks of 100 ns; the product is this number.
    EXPECT_EQ(_store.GetString("When"), "630822816000000000");
    EXPECT_EQ(_storage.GetDateTime("When"), y2k);

    const DateTime precise = y2k + nanoseconds(123456789);
    // 123456789 ns is 1234567 whole ticks, and the remaining 89 ns are dropped, not rounded up.
    _storage.SetDateTime("When", precise);
    EXPECT_EQ(_storage.GetDateTime("When"), y2k + nanoseconds(123456700));  // ticks are 100 ns

    const DateTime fallback = y2k + hours(5);
    EXPECT_EQ(_storage.GetDateTime("Absent", fallback), fallback);
    EXPECT_EQ(_storage.GetDateTime("Absent"), std::nullopt);
}

TEST_F(GameStorageTest, UnreadableDateTimesGiveTheDefault) {
    const DateTime fallback = std::chrono::system_clock::now();
    struct Case {
        const char* Text;
        // Tells two failures apart. Text that is not a plain 64-bit integer gives the default
        // silently, while an integer that makes no usable date gives the default and logs one
        // exception.
        bool LoggedAsException;
    };
    const Case cases[] = {
        {"", false},
        {"abc", false},
        {"12x", false},
        {" 12", false},
        {"1.5", false},
        {"99999999999999999999", false},   // not a 64-bit integer
        {"-1", true},                      // before the year 1
        {"3155378976000000000", true},     // after the year 9999
        {"3155378975999999999", true},     // a valid date the clock cannot hold
    };
    for (const Case& c : cases) {
        // A new capture for each case starts the counts at zero, so an entry from one text cannot
        // be taken for the next one's.
        Engine::LogCapture log(false);
        _store.SetString("When", c.Text);
        EXPECT_EQ(_storage.GetDateTime("When", fallback), fallback) << c.Text;
        EXPECT_EQ(log.Count(LogLevel::Exception), c.LoggedAsException ? 1u : 0u) << c.Text;
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << c.Text;
    }
}

TEST_F(GameStorageTest, RecordsRoundTripAsCompactOrderedJson) {
    SavedHand hand;
    hand.Cards = {{1, 13}, {3, 1}};
    // The name holds a two-byte UTF-8 letter, which must be stored as it is, while the quotes, the
    // backslash and the line break must be escaped.
    hand.Owner = "Zo\xC3\xAB \"the\" \\ dealer\n";
    // 0.25 is exact in binary, so both the stored text and the value read back can be compared
    // exactly.
    hand.Rating = 0.25f;
    hand.Knocked = true;
    _storage.SetObject("Hand", hand);
    // Member order is declaration order; no spaces or line breaks.
    EXPECT_EQ(_store.GetString("Hand"),
              "{\"Cards\":[{\"Suit\":1,\"Rank\":13},{\"Suit\":3,\"Rank\":1}],"
              "\"Owner\":\"Zo\xC3\xAB \\\"the\\\" \\\\ dealer\\n\",\"Rating\":0.25,\"Knocked\":true}");
    const auto back = _storage.GetObject<SavedHand>("Hand");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Cards.size(), 2u);
    EXPECT_EQ(back->Cards[0].Rank, 13);
    EXPECT_EQ(back->Cards[1].Suit, 3);
    EXPECT_EQ(back->Owner, hand.Owner);
    EXPECT_EQ(back->Rating, 0.25f);
    EXPECT_TRUE(back->Knocked);
}

TEST_F(GameStorageTest, AbsentOrEmptyRecordsAreNoneWithoutAWarning) {
    Engine::LogCapture log(false);
    EXPECT_FALSE(_storage.GetObject<SavedHand>("Hand"));
    // An empty text counts as no record at all, so unlike a broken one it gives no warning.
    _store.SetString("Hand", "");
    EXPECT_FALSE(_storage.GetObject<SavedHand>("Hand"));
    EXPECT_EQ(log.Count(), 0u);
}

// Whatever is stored, reading gives a record or none with the warning, and nothing else is touched.
TEST_F(GameStorageTest, GarbageRecordsAreNoneWithTheWarningAndTheTextStays) {
    // The list goes from text that is not JSON, through JSON that is not an object, to single
    // members of the wrong type or range: 99999999999 is too large for an int and 1e300 for a
    // float. A record's bool must be true or false, so the 1 that SetBool stores is refused here.
    // One bad element rejects the whole record.
    const char* garbage[] = {
        "{",
        "not json at all",
        "[1,2]",
        "5",
        "null",
        R"({"Owner":7})",
        R"({"Knocked":1})",
        R"({"Cards":{"Suit":1}})",
        R"({"Cards":[{"Suit":"hearts"}]})",
        R"({"Cards":[{"Suit":1,"Rank":1.5}]})",
        R"({"Cards":[{"Suit":99999999999}]})",
        R"({"Rating":"high"})",
        R"({"Rating":1e300})",
        R"({"Cards":[null]})",
        "{\"Owner\":\"\xff\xfe\"}",
    };
    _storage.SetInt("Other", 42);
    for (const char* text : garbage) {
        Engine::LogCapture log(false);
        _store.SetString("Hand", text);
        EXPECT_FALSE(_storage.GetObject<SavedHand>("Hand")) << text;
        ASSERT_EQ(log.Count(LogLevel::Warning), 1u) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not deserialize string at key Hand: ")) << text;
        EXPECT_EQ(_store.GetString("Hand"), text);
    }
    EXPECT_EQ(_storage.GetInt("Other"), 42);
}

TEST_F(GameStorageTest, MissingMembersKeepTheirDefaults) {
    Engine::LogCapture log(false);
    // Extra is no member of SavedHand and is skipped silently; the members not named here keep the
    // initial values from the struct.
    _store.SetString("Hand", R"({"Owner":"Bo","Extra":[1,2,3]})");
    const auto hand = _storage.GetObject<SavedHand>("Hand");
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->Owner, "Bo");
    EXPECT_TRUE(hand->Cards.empty());
    EXPECT_FALSE(hand->Knocked);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(GameStorageTest, RecordsThatCannotBeWrittenKeepTheStoredValue) {
    SavedHand good;
    good.Owner = "kept";
    _storage.SetObject("Hand", good);
    const std::string stored = _store.GetString("Hand");

    // Neither record can be written as JSON: NaN has no form there, and text must be valid UTF-8.
    // SetObject reports this as a warning, and the text stored earlier must survive the failed
    // write.
    SavedHand notANumber;
    notANumber.Rating = std::numeric_limits<float>::quiet_NaN();
    SavedHand badText;
    badText.Owner = "\xC3";  // cut in the middle of a UTF-8 sequence
    for (const SavedHand* bad : {&notANumber, &badText}) {
        Engine::LogCapture log(false);
        _storage.SetObject("Hand", *bad);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not set object value at key Hand: "));
        EXPECT_EQ(_store.GetString("Hand"), stored);
    }
    EXPECT_EQ(_storage.GetObject<SavedHand>("Hand")->Owner, "kept");
}

TEST_F(GameStorageTest, ClearAndHasKey) {
    _storage.SetString("A", "x");
    _storage.SetObject("B", Card{2, 3});
    EXPECT_TRUE(_storage.HasKey("A"));
    _storage.Clear("A");
    EXPECT_FALSE(_storage.HasKey("A"));
    EXPECT_EQ(_storage.GetString("A", "gone"), "gone");
    EXPECT_TRUE(_storage.HasKey("B"));
    _storage.Clear("B");
    EXPECT_FALSE(_storage.GetObject<Card>("B"));
}

// Instances hold no state: every one made by default sees the game's store.
TEST(GameStorageInstances, DefaultInstancesShareTheGameStoreOnDisk) {
    TempFolder folder;
    std::string reason;
    // Storages made without a store use this shared instance, so it has to be open before the two
    // below are used.
    ASSERT_TRUE(Engine::PreferenceStore::OpenInstance(folder / "prefs.sqlite3", &reason)) << reason;
    {
        PlayerPrefsGameStorage settings;
        PlayerPrefsGameStorage statistics;
        settings.SetInt("WinningScore", 250);
        settings.SetObject("Hand", SavedHand{{{0, 1}}, "Ann", 1.0f, false});
        // Has to come before the file is opened a second time below, because that store reads what
        // has reached the disk.
        settings.CommitChanges();
        EXPECT_EQ(statistics.GetInt("WinningScore"), 250);
        EXPECT_EQ(statistics.GetObject<SavedHand>("Hand")->Owner, "Ann");
    }
    Engine::PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(folder / "prefs.sqlite3"));
    EXPECT_EQ(reopened.GetInt("WinningScore"), 250);
    // Drops the shared instance so that it does not stay in place for tests that run later.
    Engine::PreferenceStore::SetInstance(nullptr);
}

TEST(GameStorageInstances, UntilTheLocalizationStartsTheDeviceLanguageKeysLocaleDependentValues) {
    Engine::DeviceInfo::SetLanguageOverride("de");
    // Holds while no language provider is set, which is one more reason for the fixture's TearDown
    // to pass nullptr.
    EXPECT_EQ(PlayerPrefsGameStorage::CurrentLanguageCode(), "de");
    Engine::DeviceInfo::SetLanguageOverride("");
}

} // namespace

namespace {

// A value that fails to read is copied beside itself before anything can overwrite it, byte for byte.
TEST_F(GameStorageTest, UnreadableTextIsKeptAsideBeforeTheNextWrite) {
    // The explicit length in the last entry keeps the bytes after the embedded zero, where a
    // string made from a plain literal would end.
    const std::string broken[] = {
        "{",                                    // not JSON
        R"({"Cards":[{"Suit":"hearts"}]})",     // JSON of the wrong shape
        std::string("{\"Owner\":\"\xff\xfe\0x\"}", 15),  // bytes that are not text at all
    };
    for (const std::string& text : broken) {
        // Each text gets its own store; in a shared one the second text would find Hand.broken
        // taken and go to Hand.broken.2.
        Engine::MemoryPreferenceStore store;
        PlayerPrefsGameStorage storage(store);
        Engine::LogCapture log(false);
        store.SetString("Hand", text);
        EXPECT_FALSE(storage.GetObject<SavedHand>("Hand"));
        EXPECT_FALSE(storage.GetObject<SavedHand>("Hand"));  // read again: still one copy
        // Replaces the broken text, so from here on the copy is the one place that still has it.
        storage.SetObject("Hand", SavedHand{{}, "new", 0.0f, false});
        EXPECT_EQ(store.GetString("Hand.broken"), text);
        EXPECT_FALSE(store.HasKey("Hand.broken.2"));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Hand is kept as Hand.broken"));
    }
}

// A later, different breakage gets a copy of its own; the earlier one stays.
TEST_F(GameStorageTest, EachDifferentBrokenTextGetsItsOwnCopy) {
    Engine::LogCapture log(false);
    _store.SetString("Hand", "{1");
    EXPECT_FALSE(_storage.GetObject<SavedHand>("Hand"));
    // Hand.broken already holds the different text {1, so this one takes the next free name, with
    // the number 2.
    _store.SetString("Hand", "{2");
    EXPECT_FALSE(_storage.GetObject<SavedHand>("Hand"));
    EXPECT_EQ(_store.GetString("Hand.broken"), "{1");
    EXPECT_EQ(_store.GetString("Hand.broken.2"), "{2");
    // With nothing stored under the key there is nothing to copy, and no .broken key may appear.
    EXPECT_EQ(_storage.KeepAside("Absent"), "");
    EXPECT_FALSE(_store.HasKey("Absent.broken"));
}

} // namespace

namespace {

// A value of a kind its reader cannot read (what another version, a tool or a damaged disk may leave)
// is read as the default and kept beside itself as it was, so the write that follows loses nothing.
TEST(GameStorageBrokenValues, ValuesOfTheWrongKindAreKeptAsideBeforeTheDefaultOverwritesThem) {
    using Engine::StoredEntry;
    struct Case {
        const char* Name;
        StoredEntry Stored;
        std::function<void(PlayerPrefsGameStorage&)> Read;
        std::function<void(PlayerPrefsGameStorage&)> Write;
    };
    const Case cases[] = {
        {"an integer where JSON is expected", StoredEntry::OfInt(5),
         [](PlayerPrefsGameStorage& s) { EXPECT_FALSE(s.GetObject<SavedHand>("K")); },
         [](PlayerPrefsGameStorage& s) { s.SetObject("K", SavedHand{}); }},
        {"text where an integer is expected", StoredEntry::OfString("abc"),
         [](PlayerPrefsGameStorage& s) { EXPECT_EQ(s.GetInt("K", 3), 3); },
         [](PlayerPrefsGameStorage& s) { s.SetInt("K", 4); }},
        {"no value (null)", StoredEntry{StoredEntry::StringKind, std::monostate{}},
         [](PlayerPrefsGameStorage& s) { EXPECT_EQ(s.GetString("K", "d"), "d"); },
         [](PlayerPrefsGameStorage& s) { s.SetString("K", "e"); }},
        {"a blob", StoredEntry{StoredEntry::StringKind, StoredEntry::Blob{std::string("\x01\x00\xff", 3)}},
         [](PlayerPrefsGameStorage& s) { EXPECT_FALSE(s.GetObject<SavedHand>("K")); },
         [](PlayerPrefsGameStorage& s) { s.SetObject("K", SavedHand{}); }},
        {"a real number where an integer is expected", StoredEntry::OfFloat(3.75f),
         [](PlayerPrefsGameStorage& s) { EXPECT_TRUE(s.GetBool("K", true)); },
         [](PlayerPrefsGameStorage& s) { s.SetBool("K", false); }},
        {"2^63-1 where an integer is expected", StoredEntry{StoredEntry::IntKind, std::int64_t{9223372036854775807LL}},
         [](PlayerPrefsGameStorage& s) { EXPECT_EQ(s.GetInt("K", 0), 0); },
         [](PlayerPrefsGameStorage& s) { s.SetInt("K", 1); }},
        {"kind 9", StoredEntry{9, std::string("x")},
         [](PlayerPrefsGameStorage& s) { EXPECT_EQ(s.GetString("K", ""), ""); },
         [](PlayerPrefsGameStorage& s) { s.SetString("K", "y"); }},
        {"text where a real number is expected", StoredEntry::OfString("1.5"),
         [](PlayerPrefsGameStorage& s) { EXPECT_EQ(s.GetFloat("K", 2.0f), 2.0f); },
         [](PlayerPrefsGameStorage& s) { s.SetFloat("K", 1.0f); }},
        {"text that is no tick count", StoredEntry::OfString("yesterday"),
         [](PlayerPrefsGameStorage& s) { EXPECT_FALSE(s.GetDateTime("K")); },
         [](PlayerPrefsGameStorage& s) { s.SetDateTime("K", DateTime{}); }},
    };
    for (const bool onDisk : {false, true}) {
        for (const Case& c : cases) {
            TempFolder folder;
            Engine::MemoryPreferenceStore memory;
            Engine::PreferenceStore file;
            Engine::IPreferenceStore* store = &memory;
            if (onDisk) {
                ASSERT_TRUE(file.Open(folder / "prefs.sqlite3"));
                store = &file;
            }
            PlayerPrefsGameStorage storage(*store);
            Engine::LogCapture log(false);
            ASSERT_TRUE(store->SetEntry("K", c.Stored)) << c.Name;
            c.Read(storage);
            c.Read(storage);  // read again: still one copy
            c.Write(storage);
            EXPECT_EQ(store->GetEntry("K.broken"), c.Stored) << c.Name << (onDisk ? " (file)" : " (memory)");
            EXPECT_FALSE(store->HasKey("K.broken.2")) << c.Name;
            EXPECT_TRUE(log.Contains(LogLevel::Info, "K is kept as K.broken")) << c.Name;
        }
    }
}

// Values that read as what is asked, the default among them, are never copied.
TEST(GameStorageBrokenValues, ReadableValuesEqualToTheDefaultAreNotKeptAside) {
    Engine::MemoryPreferenceStore store;
    PlayerPrefsGameStorage storage(store);
    storage.SetInt("I", 0);
    storage.SetString("S", "");
    storage.SetFloat("F", 1.0f);
    EXPECT_EQ(storage.GetInt("I", 0), 0);
    EXPECT_EQ(storage.GetString("S", ""), "");
    EXPECT_EQ(storage.GetFloat("F", 1.0f), 1.0f);
    EXPECT_EQ(storage.GetInt("Absent", 0), 0);
    for (const char* key : {"I.broken", "S.broken", "F.broken", "Absent.broken"}) EXPECT_FALSE(store.HasKey(key)) << key;
}

} // namespace
