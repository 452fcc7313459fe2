#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "preferences/SettingsController.h"
#include "storage/PlayerPrefsGameStorage.h"

namespace CorvaneLab {
namespace {

// Copies out just the warning texts in log order, so a test can check their number and their
// wording while ignoring other levels.
std::vector<std::string> Warnings(const Engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& entry : log.Entries())
        if (entry.Level == Engine::LogLevel::Warning) out.push_back(entry.Message);
    return out;
}

class SettingsControllerTest : public ::testing::Test {
protected:
    SettingsControllerTest() : _storage(_store) {}
    // Declared before _storage, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    Engine::MemoryPreferenceStore _store;
    PlayerPrefsGameStorage _storage;
};

TEST_F(SettingsControllerTest, FirstLaunchDefaultsAndEveryChangeStoredAtOnceUnderItsKey) {
    {
        // This controller is destroyed at the end of the block, so what the later one reports can
        // only have come from storage.
        SettingsController settings(SettingsControllerData::Defaults(), _storage);
        EXPECT_EQ(settings.WinningScore(), 100);
        EXPECT_FALSE(settings.StraightGinOn());
        EXPECT_FALSE(settings.ConfirmCardOn());
        EXPECT_FALSE(settings.CardsTooltipOn());
        EXPECT_TRUE(settings.HintsOn());
        EXPECT_EQ(settings.WinningScoreValues(), (std::vector<std::int32_t>{100, 250, 500}));

        EXPECT_TRUE(settings.ToggleBoolSetting(SettingNames::ConfirmCard));
        // The return value is the new state. Hints start on, so the first toggle gives false.
        EXPECT_FALSE(settings.ToggleBoolSetting(SettingNames::Hint));
        settings.SetWinningScore(500);
        settings.SetShowingRemainingCardsTooltip(true);
        // Reads the store directly, past the controller. The default of -1 tells a key that was
        // never written from a stored 0.
        EXPECT_EQ(_store.GetInt("ConfirmCard-key", -1), 1);
        EXPECT_EQ(_store.GetInt("Hint-key", -1), 0);
        EXPECT_EQ(_store.GetInt("WinningScore-key", -1), 500);
        EXPECT_EQ(_store.GetInt("ShowingRemainingCardsTooltipKey", -1), 1);
        // AILevel is the computer player's: not an option of this controller.
        EXPECT_FALSE(settings.ToggleBoolSetting(SettingNames::AILevel));
    }
    SettingsController again(SettingsControllerData::Defaults(), _storage);
    EXPECT_TRUE(again.ConfirmCardOn());
    EXPECT_FALSE(again.HintsOn());
    EXPECT_EQ(again.WinningScore(), 500);
    EXPECT_TRUE(again.IsShowingRemainingCardsTooltip());
}

// Only the winning scores the settings offer are played to; any other stored one (7 ends every game in
// a round, 2147483647 none) is refused with a warning, kept aside and read as the default.
TEST_F(SettingsControllerTest, AStoredWinningScoreThatIsNotOfferedIsKeptAsideAndReadAsTheDefault) {
    for (const std::int32_t stored : {7, 0, -5, 101, 2147483647}) {
        SCOPED_TRACE(stored);
        _store.DeleteAll();
        _store.SetInt("WinningScore-key", stored);
        Engine::LogCapture log(false);
        SettingsController settings(SettingsControllerData::Defaults(), _storage);
        EXPECT_EQ(settings.WinningScore(), 100);
        EXPECT_EQ(_store.GetInt("WinningScore-key.broken", 1), stored);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "winning score " + std::to_string(stored) + " is not a score to play to"));
        EXPECT_EQ(settings.OfferedWinningScores(), (std::vector<std::int32_t>{100, 250, 500}));
    }
    for (const std::int32_t stored : {100, 250, 500}) {
        _store.DeleteAll();
        _store.SetInt("WinningScore-key", stored);
        SettingsController settings(SettingsControllerData::Defaults(), _storage);
        EXPECT_EQ(settings.WinningScore(), stored);
        EXPECT_FALSE(_store.HasKey("WinningScore-key.broken"));
    }
}

TEST_F(SettingsControllerTest, AccessibilityOptionsStartOffAreStoredUnderTheirKeysAndNeverWaitForANewGame) {
    // Declared outside the block because the handler below holds a reference to it and the result
    // is checked after the controller is gone.
    std::vector<SettingNames> offered;
    {
        SettingsController settings(SettingsControllerData::Load(std::filesystem::path(GIN_SOURCE_DIR) / "assets" /
                                                                 SettingsControllerData::AssetFileName),
                                    _storage);
        // A running game is one of the two conditions for the offer. With it always met, an empty
        // list shows that these options are not marked for the next game.
        settings.SetGameInProgressQuery([] { return true; });
        settings.AppliedNextGame.Subscribe([&offered](SettingNames name) { offered.push_back(name); });
        for (SettingNames name : AccessibilitySettings) {
            SCOPED_TRACE(std::string(SettingNamesName(name)));
            EXPECT_FALSE(settings.GetBoolSetting(name));
            EXPECT_TRUE(settings.ToggleBoolSetting(name));
            EXPECT_EQ(_store.GetInt(std::string(SettingNamesName(name)) + "-key", -1), 1);
        }
        // One turned off again, to see both values come back.
        EXPECT_FALSE(settings.ToggleBoolSetting(SettingNames::HighContrast));
    }
    EXPECT_TRUE(offered.empty());
    // Built from the defaults instead of the asset, and these options start off, so the ones that
    // are on now were read from storage.
    SettingsController again(SettingsControllerData::Defaults(), _storage);
    for (SettingNames name : AccessibilitySettings)
        EXPECT_EQ(again.GetBoolSetting(name), name != SettingNames::HighContrast) << SettingNamesName(name);
}

TEST_F(SettingsControllerTest, OnlyANextGameOptionChangedDuringASinglePlayerGameOffersANewGame) {
    struct Case {
        const char* Name;
        SettingNames Setting;
        bool GameInProgress;
        bool Offered;
    };
    // Both conditions are needed: the first two rows differ only in the running game, and the hint
    // row has a game but an option that applies at once.
    const Case cases[] = {
        {"winning score during a game", SettingNames::WinningScore, true, true},
        {"winning score between games (or online)", SettingNames::WinningScore, false, false},
        {"straight gin during a game", SettingNames::StraightGin, true, true},
        {"hints during a game", SettingNames::Hint, true, false},
        {"confirm card during a game", SettingNames::ConfirmCard, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The controller is new for each row but the storage is the fixture's, so a value changed
        // in one row is the starting value for later ones.
        SettingsController settings(SettingsControllerData::Defaults(), _storage);
        settings.SetGameInProgressQuery([&c] { return c.GameInProgress; });
        std::vector<SettingNames> offered;
        settings.AppliedNextGame.Subscribe([&offered](SettingNames name) { offered.push_back(name); });
        // The winning score is a number and has its own setter. The other options here are
        // switches and are toggled.
        if (c.Setting == SettingNames::WinningScore) settings.SetWinningScore(250);
        else settings.ToggleBoolSetting(c.Setting);
        // Comparing whole lists also catches an event raised twice or with another option's name.
        EXPECT_EQ(offered, c.Offered ? std::vector<SettingNames>{c.Setting} : std::vector<SettingNames>{});
    }
}

TEST(SettingsControllerData, ABadEntryIsNamedInOneWarningAndTheRestLoads) {
    struct Case {
        const char* Name;
        const char* Json;
        const char* Warned; // the entry the one warning names
    };
    // Warned is the path the warning must contain: the option's id, then the field if one is at
    // fault. An entry without an id can only be named by its list, "Settings[]".
    const Case cases[] = {
        {"unknown option", R"([{"Id":"Volume","ValueType":"Integer"}])", "Volume"},
        {"mistyped default", R"([{"Id":"Hint","ValueType":"Boolean","DefaultBoolValue":"yes"}])", "Hint.DefaultBoolValue"},
        {"value that is no number", R"([{"Id":"WinningScore","DefinedIntValues":[{"Value":"250"}]}])",
         "WinningScore.DefinedIntValues"},
        {"no id", R"([{"ValueType":"Boolean"}])", "Settings[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The five options, then the bad entry, which comes after the good ones and changes nothing.
        nlohmann::json json = nlohmann::json::parse(R"({"Settings":[
            {"Id":"WinningScore","ValueType":"Integer","DefinedIntValues":[{"Value":50},{"Value":150,"IsDefault":true}],"AppliedNextGame":true},
            {"Id":"StraightGin","ValueType":"Boolean","DefaultBoolValue":true,"AppliedNextGame":true},
            {"Id":"ConfirmCard","ValueType":"Boolean","DefaultBoolValue":false},
            {"Id":"CardRemainingTooltip","ValueType":"Boolean","DefaultBoolValue":false},
            {"Id":"Hint","ValueType":"Boolean","DefaultBoolValue":false}]})");
        // Appended last, so a bad entry that repeats an id, such as Hint, meets a good one already
        // read and must not replace it.
        for (const auto& bad : nlohmann::json::parse(c.Json)) json["Settings"].push_back(bad);
        Engine::LogCapture log(false);
        const SettingsControllerData data = SettingsControllerData::FromJson(json);
        const auto warnings = Warnings(log);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.Warned), std::string::npos) << warnings[0];
        // 150 is the value marked IsDefault. Taking the first value would give 50, and falling
        // back to the built-in description would give 100.
        EXPECT_EQ(data.GetSetting(SettingNames::WinningScore)->DefaultIntValue(), 150);
        EXPECT_TRUE(data.GetSetting(SettingNames::StraightGin)->DefaultBoolValue);
        // The built-in default for hints is true, so false shows that the good entry survived the
        // bad one.
        EXPECT_FALSE(data.GetSetting(SettingNames::Hint)->DefaultBoolValue);
    }

    // A missing option keeps its built-in description (hints on).
    Engine::LogCapture log(false);
    const SettingsControllerData data = SettingsControllerData::FromJson(nlohmann::json::parse(R"({"Settings":[]})"));
    EXPECT_TRUE(data.GetSetting(SettingNames::Hint)->DefaultBoolValue);
    EXPECT_EQ(data.GetSetting(SettingNames::WinningScore)->DefaultIntValue(), 100);
    // One for each of the five options the empty list lacks. The accessibility options may be
    // absent without a warning: the JSON above leaves them out too, and only its bad entry is
    // reported.
    EXPECT_EQ(Warnings(log).size(), 5u);
}

TEST(SettingsControllerData, TheShippedAssetLoadsWithoutAWarning) {
    Engine::LogCapture log(false);
    const SettingsControllerData data =
        SettingsControllerData::Load(std::filesystem::path(GIN_SOURCE_DIR) / "assets" / SettingsControllerData::AssetFileName);
    EXPECT_TRUE(Warnings(log).empty());
    ASSERT_NE(data.GetSetting(SettingNames::Hint), nullptr);
    EXPECT_TRUE(data.GetSetting(SettingNames::Hint)->DefaultBoolValue);
}

TEST_F(SettingsControllerTest, AStoredWinningScoreOfZeroOrLessFallsBackToTheDefaultWithAWarning) {
    for (int stored : {0, -250}) {
        // Written straight to the store under the repository's key, so the controller meets the
        // value as if an earlier launch had left it there.
        _store.SetInt(SettingsRepository::KeyOf(SettingNames::WinningScore), stored);
        // Made anew for each value and before the controller, so the count covers one value and
        // includes warnings logged during construction.
        Engine::LogCapture log(false);
        SettingsController settings(SettingsControllerData::Defaults(), _storage);
        EXPECT_EQ(settings.WinningScore(), 100) << stored;
        ASSERT_EQ(Warnings(log).size(), 1u) << stored;
        EXPECT_NE(Warnings(log)[0].find("winning score " + std::to_string(stored)), std::string::npos) << Warnings(log)[0];
    }
}

} // namespace
} // namespace CorvaneLab
