#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/JsonRecord.h"
#include "rules/Card.h"

namespace CorvaneLab {

// The rules constants, a data asset (assets/game_settings.json). The member initialisers are the
// defaults; a missing or malformed entry in the asset is logged and keeps its default.
class GameSettings {
public:
    std::int32_t CardsPerHand = 10;       // a side holds one more between taking and discarding
    std::int32_t MinCardsInStock = 2;     // no turn starts while the stock holds this many or fewer
    bool DrawWhenMinCardsInStock = true;  // a round ended by the stock minimum scores nothing
    std::int32_t KnockThreshold = 10;     // highest deadwood value that may knock
    std::int32_t GinReward = 25;
    std::int32_t BigGinReward = 50;
    std::int32_t UndercutReward = 25;
    std::int32_t BoxBonus = 25;           // per round won, added at the end of the game
    std::int32_t GameBonus = 100;         // for the winner of the game
    CorvaneLab::CardSortOrder CardSortOrder = CorvaneLab::CardSortOrder::Value;
    std::int32_t AnalyticsQuestRange = 100;
    std::string PrivacyPolicyUrl = "https://corvanelab.com/privacy-policy";

    static constexpr const char* AssetFileName = "game_settings.json";

    // Reads the asset; a missing or unreadable file logs a warning and gives the defaults.
    static GameSettings Load(const std::filesystem::path& file);
    // The shipped asset below the assets folder.
    static GameSettings LoadFromAssets(const std::filesystem::path& assetsDir) { return Load(assetsDir / AssetFileName); }
    // Reads the fields present in `json` over the defaults; every bad entry is logged and skipped.
    static GameSettings FromJson(const Json::Value& json);
    Json::Value ToJson() const;

    // The settings the rules score with where no instance is at hand (the round-score formulas).
    // Set once at start, before any game runs; the defaults until then.
    static const GameSettings& Active();
    static void SetActive(const GameSettings& settings);
};

} // namespace CorvaneLab
