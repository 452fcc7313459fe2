#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine_platform/TempFolder.h"
#include "rules/GameManager.h"
#include "storage/GameRepository.h"
#include "storage/PlayerPrefsGameStorage.h"

#include "rules/game_fixture.h"

using namespace CorvaneLab;
using namespace CorvaneLab::GameTest;

TEST(GameRepositoryStore, FreshInstallHasNoGameAndNoState) {
    Engine::MemoryPreferenceStore store;
    PlayerPrefsGameStorage storage(store);
    GameRepository repository(storage);
    EXPECT_FALSE(repository.GetGameSave().has_value());
    EXPECT_FALSE(repository.GetLastState().has_value());
    repository.SaveLastState(StateNames::WaitForPlayer);
    // The number is part of the stored format: renumbering the states would make existing saves
    // resume elsewhere.
    EXPECT_EQ(store.GetInt("LastStateKey"), 6);
    EXPECT_EQ(repository.GetLastState(), StateNames::WaitForPlayer);
    // A negative number counts as no state at all.
    store.SetInt("LastStateKey", -4);
    EXPECT_FALSE(repository.GetLastState().has_value());
    // A number that names no state is handed on as stored.
    store.SetInt("LastStateKey", 3);
    // Callers of GetLastState must therefore expect a value outside the named states.
    EXPECT_EQ(static_cast<int>(*repository.GetLastState()), 3);
}

TEST(GameRepositoryStore, ARoundInProgressComesBackWhole) {
    Engine::Random::SeedShared(99);
    // The fixture's table has a store of its own, so a second table shares nothing with it except
    // what is copied over.
    Table table;
    table.Manager.StartRandomRound();
    GameSave& save = table.Save();
    save.CurrentPlayerIndex = 1 - save.DealerIndex;
    // Values unlike those of a fresh round, so that a member lost on the way shows up after
    // loading.
    save.TurnNumber = 4;
    save.PassedTimes = 2;
    save.CurrentPlayerIndex = 0;
    table.Manager.TakeFromStock();
    save.RoundScores.front().PlayerDeadwood = 12;
    table.Manager.SaveGame(StateNames::WaitForPlayer);

    const std::string stored = table.Store.GetString("GameSaveKey");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.find('\n'), std::string::npos);
    // Finding the text at position 0 makes this a check of how the save begins, which fixes the
    // order of the first members.
    EXPECT_EQ(stored.rfind("{\"Hands\":[{\"CardInfos\":[", 0), 0u);
    // Melds, a hand's deadwood and the player score must not be in the text. The first two are
    // worked out again on loading, so a stored copy could only disagree with the cards.
    EXPECT_EQ(stored.find("Melds"), std::string::npos);
    EXPECT_EQ(stored.find("Deadwood\":["), std::string::npos);
    EXPECT_EQ(stored.find("PlayerScore"), std::string::npos);

    Table restored;
    restored.Store.SetString("GameSaveKey", stored);
    // The state is a separate key; without it the save would not resume.
    restored.Store.SetInt("LastStateKey", table.Store.GetInt("LastStateKey"));
    std::optional<StateNames> state;
    ASSERT_TRUE(restored.Manager.TryLoadSavedGame(state));
    EXPECT_EQ(state, StateNames::WaitForPlayer);
    const GameSave& back = restored.Save();
    // The comparison is with the first table's live game, which nothing has changed since it was
    // saved.
    EXPECT_EQ(back.StockPile, save.StockPile);
    EXPECT_EQ(back.DiscardPile, save.DiscardPile);
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(back.Hands[side].CardInfos, save.Hands[side].CardInfos);
        // Melds and deadwood are recomputed at once.
        EXPECT_EQ(back.Hands[side].Melds, save.Hands[side].Melds);
        EXPECT_EQ(back.Hands[side].Deadwood, save.Hands[side].Deadwood);
    }
    EXPECT_EQ(back.TurnNumber, 4);
    EXPECT_EQ(back.PassedTimes, 2);
    EXPECT_EQ(back.DealerIndex, save.DealerIndex);
    EXPECT_EQ(back.RoundScores, save.RoundScores);
    // Writing the restored game gives the same text again, so nothing stored was lost or altered
    // by loading.
    EXPECT_EQ(Json::ToValue(back).dump(), stored);
}

TEST(GameRepositoryStore, SavingFollowsTheStateAndSkipsOnlineGames) {
    struct Flow : IGameFlowState {
        std::optional<StateNames> Current;
        std::optional<StateNames> CurrentStateId() const override { return Current; }
    } flow;
    Engine::LogCapture log(false);
    Table table;
    // The manager is given the flow object itself, which is declared first and so outlives the
    // table.
    table.Manager.SetFlowState(flow);
    // The side that does not deal has the first turn: dealer 1 leaves it to the player, dealer 0
    // to the opponent.
    table.Save().DealerIndex = 1;

    // The launch state is saved as the round's first turn.
    flow.Current = StateNames::LaunchGame;
    table.Manager.SaveGame();
    EXPECT_EQ(table.Repository.GetLastState(), StateNames::WaitForPlayer);
    table.Save().DealerIndex = 0;
    // The launch state is translated in the same way when it is passed in instead of asked for.
    table.Manager.SaveGame(StateNames::LaunchGame);
    EXPECT_EQ(table.Repository.GetLastState(), StateNames::WaitForOpponent);
    flow.Current = StateNames::HandDisclosure;
    table.Manager.SaveGame();
    EXPECT_EQ(table.Repository.GetLastState(), StateNames::HandDisclosure);
    // The flow still says HandDisclosure, so this shows that a state passed in wins.
    table.Manager.SaveGame(StateNames::RoundResult);
    EXPECT_EQ(table.Repository.GetLastState(), StateNames::RoundResult);

    // No state to resume in: nothing is written.
    flow.Current.reset();
    // Emptying the store first makes the key checks below prove that nothing was written, not just
    // that nothing changed.
    table.Store.DeleteAll();
    table.Manager.SaveGame();
    EXPECT_FALSE(table.Store.HasKey("GameSaveKey"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no state to resume in"));

    // Online games are never saved.
    table.Context.MultiplayerGameProgress = table.Manager.CreateNewGameSave(true);
    table.Context.MultiplayerGame = true;
    // A state is passed in, so a missing one cannot be the reason that nothing is saved.
    table.Manager.SaveGame(StateNames::WaitForPlayer);
    EXPECT_FALSE(table.Store.HasKey("GameSaveKey"));
    EXPECT_FALSE(table.Store.HasKey("LastStateKey"));
}

TEST(GameRepositoryStore, GamesThatCannotBeResumedStartAfresh) {
    Engine::LogCapture log(false);
    // Starts with a value so that the test can see a failed load clear it.
    std::optional<StateNames> state = StateNames::GameResult;
    {
        Table table;
        EXPECT_FALSE(table.Manager.TryLoadSavedGame(state));
        EXPECT_FALSE(state.has_value());
    }
    Engine::Random::SeedShared(5);
    Table source;
    source.Manager.StartRandomRound();
    // A valid target score, because 0 or less would be replaced with a warning on loading.
    source.Save().WinningScore = 100;
    const std::string good = Json::ToValue(source.Save()).dump();

    struct Case {
        const char* Name;
        std::string Text;
        int State;
        const char* Warning;
    };
    // Each copy below starts from the same good game and spoils one thing, so a refusal can be
    // traced to that change.
    GameSave finished = source.Save();
    finished.GameAbandoned = true;
    GameSave noHands = source.Save();
    noHands.Hands.clear();
    GameSave doubled = source.Save();
    // The top-level counts stay plausible; only the repeated card gives this save away.
    doubled.StockPile.push_back(doubled.StockPile.front());
    GameSave strange = source.Save();
    strange.Hands[1].CardInfos[0].Card.CardSuit = static_cast<CardSuit>(9);
    GameSave thirdSide = source.Save();
    // Sides are numbered 0 and 1, so 2 is the first index out of range.
    thirdSide.CurrentPlayerIndex = 2;
    GameSave noRoundScore = source.Save();
    noRoundScore.RoundScores.clear();
    // State -1 means that no state key is written at all, and 6 is WaitForPlayer. A null warning
    // leaves the log unchecked for that case.
    const Case cases[] = {
        {"unreadable text", "{", 6, "Could not deserialize string at key GameSaveKey"},
        {"wrong member type", R"({"Hands":[],"RoundNumber":"two"})", 6, "Could not deserialize string at key GameSaveKey"},
        {"no hands", Json::ToValue(noHands).dump(), 6, nullptr},
        {"no state", good, -1, nullptr},
        {"finished game", Json::ToValue(finished).dump(), 6, nullptr},
        {"a card twice", Json::ToValue(doubled).dump(), 6, "is not a game in play"},
        {"a card of no suit", Json::ToValue(strange).dump(), 6, "is not a game in play"},
        {"a third side on turn", Json::ToValue(thirdSide).dump(), 6, "is not a game in play"},
        {"no score for the round", Json::ToValue(noRoundScore).dump(), 6, "is not a game in play"},
    };
    for (const Case& c : cases) {
        Table table;
        table.Store.SetString("GameSaveKey", c.Text);
        if (c.State >= 0) table.Store.SetInt("LastStateKey", c.State);
        // An unrelated record, there to show that a refused game does not touch its neighbours.
        table.Store.SetString("StatisticsKey", "{\"GamesWon\":3}");
        // One log serves all cases, so without clearing it a warning from an earlier case could
        // satisfy a later one.
        log.Clear();
        EXPECT_FALSE(table.Manager.TryLoadSavedGame(state)) << c.Name;
        if (c.Warning) {
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.Warning)) << c.Name;
        }
        // The stored text and everything else stored stay as they were.
        EXPECT_EQ(table.Store.GetString("GameSaveKey"), c.Text) << c.Name;
        EXPECT_EQ(table.Store.GetString("StatisticsKey"), "{\"GamesWon\":3}") << c.Name;
        // The current game is left alone.
        EXPECT_EQ(table.Save().RoundNumber, 0) << c.Name;
    }
    // And the good one resumes.
    Table table;
    table.Store.SetString("GameSaveKey", good);
    // 5 is WaitForOpponent. The same text was refused above for want of a state, so the state
    // alone makes the difference.
    table.Store.SetInt("LastStateKey", 5);
    EXPECT_TRUE(table.Manager.TryLoadSavedGame(state));
    EXPECT_EQ(state, StateNames::WaitForOpponent);
    EXPECT_TRUE(table.Manager.HasActiveGame());
}

// A stored game that is broken is kept beside itself before the new game's first save replaces it; a
// game that is merely over is not broken and is simply replaced.
TEST(GameRepositoryStore, ABrokenSavedGameIsKeptAsideBeforeTheNewGameOverwritesIt) {
    Engine::LogCapture log(false);
    Engine::Random::SeedShared(8);
    Table source;
    source.Manager.StartRandomRound();
    GameSave doubled = source.Save();
    doubled.StockPile.push_back(doubled.StockPile.front());
    GameSave finished = source.Save();
    finished.GameAbandoned = true;
    struct Case {
        const char* Name;
        std::string Text;
        bool Kept;
    };
    // The first two cannot be read, the third reads but breaks the rules of a game; these are
    // kept. An abandoned game is sound data and leaves no copy.
    const Case cases[] = {
        {"unreadable text", "{\"Hands\":[", true},
        {"wrong member type", R"({"Hands":[],"RoundNumber":"two"})", true},
        {"a card twice", Json::ToValue(doubled).dump(), true},
        {"finished game", Json::ToValue(finished).dump(), false},
    };
    for (const Case& c : cases) {
        Table table;
        table.Store.SetString("GameSaveKey", c.Text);
        table.Store.SetInt("LastStateKey", 6);
        std::optional<StateNames> state;
        // The order follows a real start: try to load, deal a new round, save it. The copy is
        // checked only after the save, so either step may make it.
        EXPECT_FALSE(table.Manager.TryLoadSavedGame(state)) << c.Name;
        table.Manager.StartRandomRound();
        table.Manager.SaveGame(StateNames::WaitForPlayer);
        // The new game must really have replaced the old text, or the copy would prove little.
        EXPECT_NE(table.Store.GetString("GameSaveKey"), c.Text) << c.Name;
        if (c.Kept)
            EXPECT_EQ(table.Store.GetString("GameSaveKey.broken"), c.Text) << c.Name;
        else
            EXPECT_FALSE(table.Store.HasKey("GameSaveKey.broken")) << c.Name;
    }
}

// Stored values that read but name nothing fall back to their defaults, each with one warning that
// names the key; today they resumed silently.
TEST(GameRepositoryStore, ValuesThatNameNothingFallBackWithAWarningEach) {
    Engine::Random::SeedShared(4);
    Table source;
    source.Manager.StartRandomRound();
    // 250 differs from the default of 100, so a score of 100 after loading can only be the
    // fallback.
    source.Save().WinningScore = 250;
    // Kept as a JSON value and not as text, so that each case can change a single member before it
    // is written.
    Json::Value good = Json::ToValue(source.Save());
    struct Case {
        const char* Name;
        // Gets both the record and the store, since the last case spoils the state key and leaves
        // the record alone.
        std::function<void(Json::Value&, Engine::MemoryPreferenceStore&)> Spoil;
        const char* Warning;
        std::function<void(const GameSave&)> Check;
    };
    // A null Check means the load must be refused: a game can go on with a default score or card
    // source, but not without a state.
    const Case cases[] = {
        {"card source 77", [](Json::Value& j, auto&) { j["Hands"][0]["CardInfos"][0]["Source"] = 77; },
         "key GameSaveKey: card source 77 names no place",
         [](const GameSave& s) { EXPECT_EQ(s.Hands[0].CardInfos[0].Source, CardLocations::None); }},
        {"winning score 0", [](Json::Value& j, auto&) { j["WinningScore"] = 0; }, "key GameSaveKey: winning score 0",
         [](const GameSave& s) { EXPECT_EQ(s.WinningScore, 100); }},
        {"winning score -5", [](Json::Value& j, auto&) { j["WinningScore"] = -5; }, "key GameSaveKey: winning score -5",
         [](const GameSave& s) { EXPECT_EQ(s.WinningScore, 100); }},
        {"last state -7", [](Json::Value&, auto& store) { store.SetInt("LastStateKey", -7); },
         "key LastStateKey: -7 names no state", nullptr},
    };
    for (const Case& c : cases) {
        Table table;
        Json::Value record = good;
        // Written before Spoil runs, so that the last case can overwrite it with -7.
        table.Store.SetInt("LastStateKey", 6);
        c.Spoil(record, table.Store);
        table.Store.SetString("GameSaveKey", record.dump());
        // The capture starts after the store has been filled, so it counts the warnings of loading
        // alone.
        Engine::LogCapture log(false);
        std::optional<StateNames> state;
        const bool resumed = table.Manager.TryLoadSavedGame(state);
        // Exactly one, so a fallback neither passes silently nor is reported twice on its way
        // through the layers.
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u) << c.Name;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.Warning)) << c.Name;
        if (c.Check) {
            ASSERT_TRUE(resumed) << c.Name;
            c.Check(table.Save());
        } else {
            EXPECT_FALSE(resumed) << c.Name;
        }
    }
}

// On the device's store a last state of another kind is said once, by the store, naming the key.
TEST(GameRepositoryStore, ALastStateOfAnotherKindIsOneWarning) {
    // The folder is declared before the store so that the store is destroyed first, while its
    // database file still has a folder.
    TempFolder folder;
    Engine::PreferenceStore store;
    ASSERT_TRUE(store.Open(folder / "prefs.sqlite3"));
    PlayerPrefsGameStorage storage(store);
    GameRepository repository(storage);
    // The value is written as a real number, but GetLastState wants a whole one. It must not be
    // cut down to 6, which would resume as WaitForPlayer.
    store.SetFloat("LastStateKey", 6.5f);
    Engine::LogCapture log(false);
    EXPECT_FALSE(repository.GetLastState().has_value());
    // A count of one shows that the repository treats the value as absent without adding a warning
    // of its own.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "key 'LastStateKey' holds a real number"));
}

// The resume refuses what the game's own invariant check refuses (no state to resume in, a round number
// that does not match the round scores, a deal whose deck no longer hashes to its commitment):
// each record is kept aside as it was, the log says where, and a new game starts.
TEST(GameRepositoryStore, SavesTheInvariantCheckRefusesAreKeptAsideAndNotResumed) {
    Engine::Random::SeedShared(5);
    Table source;
    source.Manager.StartRandomRound();
    source.Manager.SaveGame(StateNames::LaunchGame);
    const int state = source.Store.GetInt("LastStateKey");
    const Json::Value good = Json::ToValue(source.Save());
    ASSERT_FALSE(good["Deal"]["Commitment"].get<std::string>().empty());
    struct Case {
        const char* Name;
        std::function<void(Json::Value&)> Spoil;
        int State;
        const char* Says;
    };
    const Case cases[] = {
        {"no state", [](Json::Value&) {}, -100, "no state to resume in"},
        {"round -1", [](Json::Value& j) { j["RoundNumber"] = -1; }, state, "round -1 has 1 round scores"},
        {"round 4 with one score", [](Json::Value& j) { j["RoundNumber"] = 4; }, state, "round 4 has 1 round scores"},
        {"another deck", [](Json::Value& j) {
             std::string deck = j["Deal"]["Deck"].get<std::string>();
             std::swap(deck[0], deck[3]);  // the first two cards swapped ("Ah 7c" -> "7c Ah" for ranks)
             std::swap(deck[1], deck[4]);
             j["Deal"]["Deck"] = deck;
         }, state, "does not hash to its commitment"},
        {"another salt", [](Json::Value& j) { j["Deal"]["Salt"] = std::string(32, '0'); }, state,
         "does not hash to its commitment"},
        {"another commitment", [](Json::Value& j) { j["Deal"]["Commitment"] = std::string(64, 'a'); }, state,
         "does not hash to its commitment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Table table;
        Json::Value record = good;
        c.Spoil(record);
        const std::string text = record.dump();
        table.Store.SetString("GameSaveKey", text);
        if (c.State != -100) table.Store.SetInt("LastStateKey", c.State);
        Engine::LogCapture log(false);
        std::optional<StateNames> resumed;
        EXPECT_FALSE(table.Manager.TryLoadSavedGame(resumed));
        EXPECT_FALSE(resumed.has_value());
        EXPECT_EQ(table.Store.GetString("GameSaveKey.broken"), text);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.Says)) << log.Entries().back().Message;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "it is kept as GameSaveKey.broken and a new game starts"));
    }
}

// A winning score the settings do not offer is not played to: 7 would end the game in its first
// round, 2147483647 never. The record is kept aside as it was and the game goes on to the player's
// chosen score.
TEST(GameRepositoryStore, AWinningScoreTheSettingsDoNotOfferIsKeptAsideAndReplaced) {
    Engine::Random::SeedShared(6);
    Table source;
    source.Manager.StartRandomRound();
    source.Manager.SaveGame(StateNames::LaunchGame);
    for (const std::int32_t score : {7, 99, 2147483647}) {
        SCOPED_TRACE(score);
        Table table;
        Json::Value record = Json::ToValue(source.Save());
        record["WinningScore"] = score;
        table.Store.SetString("GameSaveKey", record.dump());
        table.Store.SetInt("LastStateKey", source.Store.GetInt("LastStateKey"));
        Engine::LogCapture log(false);
        std::optional<StateNames> resumed;
        ASSERT_TRUE(table.Manager.TryLoadSavedGame(resumed));
        EXPECT_EQ(table.Save().WinningScore, 100);
        EXPECT_EQ(table.Store.GetString("GameSaveKey.broken"), record.dump());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "winning score " + std::to_string(score) + " is not a score to play to"));
    }
    // The offered ones are played to as they are.
    for (const std::int32_t score : {100, 250, 500}) {
        Table table;
        Json::Value record = Json::ToValue(source.Save());
        record["WinningScore"] = score;
        table.Store.SetString("GameSaveKey", record.dump());
        table.Store.SetInt("LastStateKey", source.Store.GetInt("LastStateKey"));
        std::optional<StateNames> resumed;
        ASSERT_TRUE(table.Manager.TryLoadSavedGame(resumed));
        EXPECT_EQ(table.Save().WinningScore, score);
        EXPECT_FALSE(table.Store.HasKey("GameSaveKey.broken"));
    }
}
