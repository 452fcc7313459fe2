#include <gtest/gtest.h>

#include <set>

#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "online/MultiplayerRepository.h"
#include "online_fixture.h"
#include "rules/GameContext.h"
#include "rules/GameManager.h"
#include "rules/GameSettings.h"
#include "rules/MeldCalculator.h"

namespace CorvaneLab {
namespace {

using OnlineTest::OnlineRig;

// The steps run in order on one controller, each from the points the last one left: 0, 100, 90,
// 190, 290, 140. The loss to 90 lies below B's start at 100 but B can't be demoted, so neither
// counter moves. The loss of 150 in C does drop the player to B, which counts as a change but not
// as a promotion.
TEST(MultiplayerTiers, PromotionDemotionAndFloors) {
    OnlineRig rig;
    MultiplayerController& mp = rig.Load();
    int promotions = 0, changes = 0;
    mp.TierPromoted.Subscribe([&](const Tier&) { ++promotions; });
    mp.TierChanged.Subscribe([&] { ++changes; });
    ASSERT_EQ(mp.CurrentTier()->Id(), "A");
    EXPECT_EQ(mp.NextTier()->Id(), "B");

    struct Step {
        bool Win;
        int Points;
        const char* Tier;
        int Promotions;
        int Changes;
    };
    // A win in A adds 100 (promotion to B), a loss in B takes 10 but B is a floor; C can drop back.
    const Step steps[] = {
        {true, 100, "B", 1, 1}, {false, 90, "B", 1, 1}, {true, 190, "B", 1, 1},
        {true, 290, "C", 2, 2}, {false, 140, "B", 2, 3},
    };
    for (const Step& step : steps) {
        const int added = mp.ProcessPoints(step.Win);
        // Names the failing step by its points, which differ from row to row.
        SCOPED_TRACE(step.Points);
        EXPECT_EQ(mp.PlayerPoints(), step.Points);
        EXPECT_EQ(mp.CurrentTier()->Id(), step.Tier);
        EXPECT_EQ(promotions, step.Promotions);
        EXPECT_EQ(changes, step.Changes);
        // Points and tier must reach the store after each game, not only when the tier changes.
        EXPECT_EQ(rig.Storage.GetInt(MultiplayerRepository::PlayerPointsKey), step.Points);
        EXPECT_EQ(rig.Storage.GetString(MultiplayerRepository::CurrentTierIdKey), step.Tier);
        // A loss must report its change as well, so zero would be wrong in each of these rows.
        EXPECT_NE(added, 0);
    }
    // The flag and the previous tier outlast the drop from C, while the next tier follows the
    // current one: from B it is C again.
    EXPECT_TRUE(mp.HigherTierUnlocked());
    EXPECT_EQ(mp.PreviousTier()->Id(), "B"); // the promotion to C came from B
    EXPECT_EQ(mp.NextTier()->Id(), "C");
}

// The points may go below 0 (a loss takes some away) but never wrap past either end of an int32.
TEST(MultiplayerTiers, PointsStopAtTheEndsOfTheirRangeInsteadOfWrapping) {
    OnlineRig rig;
    rig.Store.SetInt(MultiplayerRepository::PlayerPointsKey, 2147483647);
    MultiplayerController& mp = rig.Load();
    mp.ProcessPoints(true);
    EXPECT_EQ(mp.PlayerPoints(), 2147483647);
    EXPECT_EQ(rig.Store.GetInt(MultiplayerRepository::PlayerPointsKey), 2147483647);
}

// One win of 100 lifts the player from A to B. The unlocked flag then stays up until it is cleared
// by hand, so the screen that shows the promotion decides when it is done.
TEST(MultiplayerTiers, FirstPromotionSetsPreviousAndNext) {
    OnlineRig rig;
    MultiplayerController& mp = rig.Load();
    EXPECT_EQ(mp.ProcessPoints(true), 100);
    EXPECT_TRUE(mp.HigherTierUnlocked());
    EXPECT_EQ(mp.PreviousTier()->Id(), "A");
    EXPECT_EQ(mp.NextTier()->Id(), "C");
    mp.ClearHigherTierUnlocked();
    EXPECT_FALSE(mp.HigherTierUnlocked());
}

// Both values are stored before loading and may disagree. With 250 points and B stored the points
// win and give C. With 50 points a stored B holds, as it can't be demoted, but a stored C does
// not, so the points decide and give A.
TEST(MultiplayerTiers, StoredPointsDecideTheTierAtLoad) {
    struct Case {
        int Points;
        const char* StoredTier;
        const char* Expected;
    };
    // The upper end belongs to its tier; a stored floor tier keeps a player whose points fell below it.
    const Case cases[] = {{99, "A", "A"}, {100, "A", "B"}, {199, "", "B"}, {250, "B", "C"}, {50, "B", "B"}, {50, "C", "A"}};
    for (const Case& c : cases) {
        OnlineRig rig;
        rig.Storage.SetInt(MultiplayerRepository::PlayerPointsKey, c.Points);
        rig.Storage.SetString(MultiplayerRepository::CurrentTierIdKey, c.StoredTier);
        SCOPED_TRACE(std::to_string(c.Points) + " in " + c.StoredTier);
        EXPECT_EQ(rig.Load().CurrentTier()->Id(), c.Expected);
    }
}

TEST(MultiplayerLoading, BadStoredValuesFallBackWithOneWarningEach) {
    struct Case {
        const char* Name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*Store)(PlayerPrefsGameStorage&);
        const char* Warning;
    };
    const Case cases[] = {
        {"unknown tier id", [](PlayerPrefsGameStorage& s) { s.SetString(MultiplayerRepository::CurrentTierIdKey, "Z"); },
         "names no tier"},
        {"points not a number", [](PlayerPrefsGameStorage& s) { s.SetString(MultiplayerRepository::PlayerPointsKey, "lots"); },
         "not a number"},
        {"leaderboard of the wrong size",
         [](PlayerPrefsGameStorage& s) { s.SetObject(MultiplayerRepository::TierSaveKey("A"), TierSave{"A", {{"X", 3}}}); },
         "does not fit"},
        {"leaderboard of another tier",
         [](PlayerPrefsGameStorage& s) {
             // Four entries is the right size for tier A, so the foreign tier id alone must cause
             // the refusal.
             s.SetObject(MultiplayerRepository::TierSaveKey("A"), TierSave{"B", std::vector<LeaderboardEntry>(4)});
         },
         "does not fit"},
        {"leaderboard not JSON", [](PlayerPrefsGameStorage& s) { s.SetString(MultiplayerRepository::TierSaveKey("A"), "{"); },
         "Could not deserialize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OnlineRig rig;
        // The bad value goes in before the capture starts and before Load, so the count covers
        // just the warnings of loading.
        c.Store(rig.Storage);
        Engine::LogCapture log(false);
        MultiplayerController& mp = rig.Load();
        // Exactly one: a second warning would mean that the same bad value was reported twice or
        // had upset another one.
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.Warning));
        EXPECT_EQ(mp.CurrentTier()->Id(), "A");
        EXPECT_EQ(mp.PlayerPoints(), 0);
        // A tier of five players stores four opponents; the player is not among them.
        EXPECT_EQ(mp.Tiers().front().Players().size(), 4u);
        // The replacement board is written back at once, so the next load finds a valid record and
        // needs no second repair.
        const std::optional<TierSave> stored = rig.Storage.GetObject<TierSave>(MultiplayerRepository::TierSaveKey("A"));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->TierId, "A");
        EXPECT_EQ(stored->LeaderboardEntries.size(), 4u);
    }
}

// Loads twice over one store, the second time with changed sizes. Tier A keeps its size and must
// return the same names and points, B grows from 5 to 9 and gets a new board of 8, and C shrinks
// to the player alone and has no opponents.
TEST(MultiplayerLoading, LeaderboardsAreKeptPerTierUntilTheirSizeChanges) {
    OnlineRig rig;
    MultiplayerController& first = rig.Load();
    // Copies, not references: the second Load destroys the controller that owns these boards.
    const std::vector<LeaderboardEntry> a = first.Tiers()[0].Players();
    const std::vector<LeaderboardEntry> b = first.Tiers()[1].Players();
    for (const LeaderboardEntry& entry : a) {
        EXPECT_GE(entry.Points, 0);
        EXPECT_LT(entry.Points, 99); // the upper bound is excluded
    }

    MultiplayerSettings bigger = OnlineTest::ThreeTiers();
    bigger.Tiers[1].PlayersPerTier = 9;
    bigger.Tiers[2].PlayersPerTier = 1;
    MultiplayerController& second = rig.Load(bigger);
    // Reduces entries to name and points, the two fields that are stored, so boards can be
    // compared as plain pairs.
    const auto names = [](const std::vector<LeaderboardEntry>& entries) {
        std::vector<std::pair<std::string, int>> out;
        for (const LeaderboardEntry& e : entries) out.emplace_back(e.PlayerName, e.Points);
        return out;
    };
    EXPECT_EQ(names(second.Tiers()[0].Players()), names(a));
    EXPECT_EQ(second.Tiers()[1].Players().size(), 8u);
    EXPECT_NE(names(second.Tiers()[1].Players()), names(b));
    EXPECT_TRUE(second.Tiers()[2].Players().empty());
}

TEST(MultiplayerLoading, ProfileAndEmojiSwitch) {
    OnlineRig rig;
    MultiplayerController& mp = rig.Load();
    EXPECT_EQ(mp.PlayerProfile().Name, "<multiplayer/default-player-name>");
    // The default name is read in the language of the moment, not the one at loading.
    mp.SetTranslator([](const std::string& term) { return "[" + term + "]"; });
    EXPECT_EQ(mp.PlayerProfile().Name, "[multiplayer/default-player-name]");
    EXPECT_FALSE(mp.HasChangedPlayerName());
    EXPECT_FALSE(rig.Storage.HasKey(MultiplayerRepository::PlayerProfileKey)); // not stored until named
    EXPECT_TRUE(mp.OpponentEmojisEnabled());                                   // absent reads as on
    int renamed = 0;
    mp.PlayerNameChanged.Subscribe([&] { ++renamed; });
    mp.SetPlayerName("Zoë");
    EXPECT_EQ(renamed, 1);
    EXPECT_FALSE(mp.ToggleOpponentEmojisEnabled());

    MultiplayerController& again = rig.Load();
    EXPECT_EQ(again.PlayerProfile().Name, "Zoë");
    EXPECT_TRUE(again.HasChangedPlayerName());
    EXPECT_FALSE(again.OpponentEmojisEnabled());
}

TEST(MultiplayerRepository, TierSaveHoldsOnlyStoredFields) {
    Engine::MemoryPreferenceStore store;
    PlayerPrefsGameStorage storage(store);
    MultiplayerRepository repository(storage);
    // Marked as the player at position 3 on purpose: both fields are left out of the stored text
    // and must come back as false and 0.
    LeaderboardEntry entry{"Ann", 12, true, 3};
    repository.SaveTier(TierSave{"gold", {entry}});
    EXPECT_EQ(store.GetString("tiersave-gold"), R"({"TierId":"gold","LeaderboardEntries":[{"PlayerName":"Ann","Points":12}]})");
    const std::optional<TierSave> back = repository.GetTierSave("gold");
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->LeaderboardEntries.at(0).IsPlayer);
    EXPECT_EQ(back->LeaderboardEntries.at(0).Position, 0);
}

TEST(MultiplayerNames, EmptyPiecesAreDroppedAndBlanksKept) {
    OnlineRig rig;
    MultiplayerSettings settings = OnlineTest::ThreeTiers();
    // Splits into five pieces, two of them empty, and leaves three names. The blanks around Bo and
    // Cy are part of the names.
    settings.FakeOpponentNames = "Ann,,Bo , Cy,";
    MultiplayerController& mp = rig.Load(settings);
    // Seeded after loading, so the draws below don't depend on how many numbers the load used up.
    Engine::Random::SeedShared(3);
    std::set<std::string> seen;
    // With three names, 200 draws make it practically certain that each turns up, and an empty
    // piece would too if it were kept.
    for (int i = 0; i < 200; ++i) seen.insert(mp.GenerateFakePlayerName());
    EXPECT_EQ(seen, (std::set<std::string>{"Ann", "Bo ", " Cy"}));
}

// However the names are drawn, no league shows one name twice; a list shorter than the league numbers
// the names again.
TEST(MultiplayerNames, TheNamesOfALeagueAreAllDifferent) {
    struct Case {
        const char* Names;
        int Players;
    };
    const Case cases[] = {{"Ann,Bo,Cy", 5}, {"Ann,Bo,Cy,Di,Ed,Flo,Gus,Hal,Ivy,Jo", 8}, {"Ann,Ann,Bo", 6}};
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(std::string(c.Names) + " seed " + std::to_string(seed));
            Engine::Random::SeedShared(seed);
            OnlineRig rig;
            MultiplayerSettings settings = OnlineTest::ThreeTiers();
            settings.FakeOpponentNames = c.Names;
            for (TierData& tier : settings.Tiers) tier.PlayersPerTier = c.Players;
            MultiplayerController& mp = rig.Load(settings);
            const std::vector<LeaderboardEntry> entries =
                mp.GenerateFakeLeaderboardEntries(c.Players - 1, 0, 99);
            std::set<std::string> names;
            for (const LeaderboardEntry& entry : entries) {
                EXPECT_FALSE(entry.PlayerName.empty());
                EXPECT_TRUE(names.insert(entry.PlayerName).second) << entry.PlayerName << " twice";
            }
            for (const Tier& tier : mp.Tiers()) {
                std::set<std::string> league;
                for (const LeaderboardEntry& entry : tier.Players())
                    EXPECT_TRUE(league.insert(entry.PlayerName).second) << entry.PlayerName << " twice in " << tier.Id();
            }
        }
    }
}

// A league stored before names were kept apart is mended when it is loaded: the repeated names are
// replaced, the points stay, and the mended league is stored.
TEST(MultiplayerNames, AStoredLeagueWithARepeatedNameIsMended) {
    OnlineRig rig;
    MultiplayerRepository repository(rig.Storage);
    repository.SaveTier(TierSave{"A", {{"Bo", 40}, {"Ann", 30}, {"Bo", 20}, {"Ann", 10}}});
    MultiplayerController& mp = rig.Load();
    const std::vector<LeaderboardEntry>& players = mp.Tiers().front().Players();
    ASSERT_EQ(players.size(), 4u);
    std::set<std::string> names;
    for (const LeaderboardEntry& entry : players) EXPECT_TRUE(names.insert(entry.PlayerName).second) << entry.PlayerName;
    EXPECT_EQ(players[0].PlayerName, "Bo");
    EXPECT_EQ(players[1].PlayerName, "Ann");
    EXPECT_EQ(players[2].Points, 20);
    EXPECT_EQ(players[3].Points, 10);
    const std::optional<TierSave> stored = repository.GetTierSave("A");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->LeaderboardEntries.at(2).PlayerName, players[2].PlayerName);
}

// An empty list and a list whose one entry lacks an id and ranges are refused alike. The error is
// cleared in between, so the second message can't be left over from the first.
TEST(MultiplayerSettingsAsset, RefusedWithoutTiers) {
    std::string error;
    EXPECT_FALSE(MultiplayerSettings::FromJson(Json::Value::parse(R"({"TurnTimeSeconds": 10, "Tiers": []})"), error));
    EXPECT_NE(error.find("MultiplayerSettings"), std::string::npos);
    EXPECT_NE(error.find("no tiers"), std::string::npos);
    error.clear();
    EXPECT_FALSE(MultiplayerSettings::FromJson(Json::Value::parse(R"({"Tiers": [{"Index": 0}]})"), error));
    EXPECT_NE(error.find("no tiers"), std::string::npos);
}

// Walks the shipped tiers from the bottom and compares each with the one below, so an edit to the
// asset that leaves a gap or an easier step fails here.
TEST(MultiplayerSettingsAsset, ShippedLadderClimbs) {
    std::string error;
    const std::optional<MultiplayerSettings> settings =
        MultiplayerSettings::Load(std::string(GIN_SOURCE_DIR) + "/assets/multiplayer_settings.json", error);
    ASSERT_TRUE(settings) << error;
    ASSERT_GE(settings->Tiers.size(), 6u);
    double previousLevel = 0;
    for (std::size_t i = 0; i < settings->Tiers.size(); ++i) {
        const TierData& tier = settings->Tiers[i];
        SCOPED_TRACE(tier.Id);
        // The mean level weighted by probability, which need not add up to 1: levels 2 and 6 with
        // weights 1 and 3 give 20 / 4 = 5.
        double weighted = 0, weights = 0;
        for (const MultiplayerAILevelData& level : tier.FakeOpponentAILevels) {
            weighted += level.AILevel * level.Probability;
            weights += level.Probability;
        }
        // Guards the division below; a tier without opponent levels stops the test here.
        ASSERT_GT(weights, 0);
        EXPECT_GT(weighted / weights, previousLevel); // each tier's opponents are stronger on average
        previousLevel = weighted / weights;
        // The index must equal the place in the list.
        EXPECT_EQ(tier.Index, static_cast<int>(i));
        if (i > 0) {
            const TierData& below = settings->Tiers[i - 1];
            EXPECT_GT(tier.WinningScore, below.WinningScore);
            EXPECT_EQ(tier.FromPoints, below.ToPoints + 1); // the ranges meet without a gap
        }
        // Only the last tier is open at the top.
        EXPECT_EQ(tier.HasUpperBorder, i + 1 < settings->Tiers.size());
    }
    const std::vector<std::string> list = MultiplayerController::SplitNames(settings->FakeOpponentNames);
    // The set drops repeated names, so this counts different ones.
    EXPECT_GE(std::set<std::string>(list.begin(), list.end()).size(), 200u);
    EXPECT_EQ(settings->Emojis.size(), 8u);
    // A moment with an empty list would leave the opponent nothing to choose from.
    for (const auto* list : {&settings->OpponentEmojiOnGamestart, &settings->OpponentEmojiOnRoundStart,
                             &settings->OpponentEmojiOnPlayerRoundLose, &settings->OpponentEmojiOnRoundDraw,
                             &settings->OpponentEmojiOnPlayerRoundWin, &settings->OpponentEmojiOnPlayerKnockOrGin,
                             &settings->OpponentEmojiOnKnockOrGin, &settings->OpponentRandomEmojis})
        EXPECT_FALSE(list->empty());
}

// A context with an online record, and the controller watching the app's pauses.
class MultiplayerAbsence : public ::testing::Test {
protected:
    OnlineRig Rig;
    OnlineTest::TriggerRecorder Triggers;
    MeldCalculator Calculator;
    GameSettings Settings;
    GameContext Context;
    // Declared after the objects it is built from, because members are constructed in the order of
    // their declaration.
    GameManager Manager{Calculator, nullptr, Context, Settings};

    // The controller must know the context and manager before SetupMultiplayerGame, which fills in
    // the online record. The local record made before it stays separate from that one.
    void SetUp() override {
        Rig.Load();
        Manager.SetOnlineTier(*Rig.Controller);
        Rig.Controller->AttachGame(Context, Manager, Triggers);
        Context.LocalGameProgress = Manager.CreateNewGameSave(false);
        Rig.Controller->SetupMultiplayerGame();
    }

    // Plays one absence: pause, move the clock, resume. True means that the forfeit trigger was
    // sent once and nothing else was sent; the list is cleared first so that earlier absences
    // don't count.
    bool LeaveFor(int seconds) {
        Triggers.Sent.clear();
        Rig.Controller->OnApplicationPause(true);
        Rig.Now += std::chrono::seconds(seconds);
        Rig.Controller->OnApplicationPause(false);
        return Triggers.Sent == std::vector<StateTrigger>{StateTrigger::MultiplayerAfk};
    }
};

TEST_F(MultiplayerAbsence, SetupMakesAnOnlineRecordAtTheTiersScore) {
    EXPECT_TRUE(Context.MultiplayerGame);
    ASSERT_TRUE(Context.MultiplayerGameProgress);
    EXPECT_EQ(Context.MultiplayerGameProgress->WinningScore, 50);
    EXPECT_EQ(Rig.Controller->TierById(Context.CurrentGameTierId), Rig.Controller->CurrentTier());
    EXPECT_FALSE(Rig.Controller->CurrentFakeOpponentName().empty());
}

TEST_F(MultiplayerAbsence, TheGamesTierIsFoundByIdAfterTheTiersAreLoadedAgain) {
    const std::string id = Rig.Controller->CurrentTier()->Id();
    Rig.Controller->Load(); // makes the list of tiers anew
    const Tier* tier = Rig.Controller->TierById(Context.CurrentGameTierId);
    ASSERT_NE(tier, nullptr);
    EXPECT_EQ(tier->Id(), id);
    EXPECT_EQ(tier, Rig.Controller->CurrentTier());
    EXPECT_EQ(tier->WinningScore(), 50);
}

TEST_F(MultiplayerAbsence, ForfeitsOnlyAnUnfinishedOnlineGameLeftTooLong) {
    // The limit lies between 59 and 61 seconds. The recorder only notes the trigger and doesn't
    // end the game, so the same record serves the shorter absence next.
    EXPECT_TRUE(LeaveFor(61));
    EXPECT_FALSE(LeaveFor(59));
    // The online record is still there; the flag alone says that a local game is being played.
    Context.MultiplayerGame = false;
    EXPECT_FALSE(LeaveFor(600));
    Context.MultiplayerGame = true;
    Context.MultiplayerGameProgress->GameAbandoned = true; // counts as finished
    EXPECT_FALSE(LeaveFor(600));
    // A resume without a remembered pause does nothing.
    Context.MultiplayerGameProgress->GameAbandoned = false;
    Triggers.Sent.clear();
    Rig.Controller->OnApplicationPause(false);
    EXPECT_TRUE(Triggers.Sent.empty());
}

} // namespace
} // namespace CorvaneLab
