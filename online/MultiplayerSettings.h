#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/JsonRecord.h"
#include "online/MultiplayerRecords.h"

namespace CorvaneLab {

// A range of seconds (or of numbers), drawn uniformly between X and Y.
struct FloatRange {
    float X = 0.0f;
    float Y = 0.0f;
};

// One league tier as the settings asset describes it.
struct TierData {
    std::string Id;
    std::int32_t Index = 0;
    std::int32_t WinningScore = 75;
    // The name of the tier's badge picture (drawn by the game).
    std::string Icon;
    // Localization term of the tier's name.
    std::string Term;
    // Leaderboard size including the player.
    std::int32_t PlayersPerTier = 30;
    std::int32_t FromPoints = 0;
    std::int32_t ToPoints = 0;
    bool HasUpperBorder = true;
    std::int32_t PointsPerWin = 4;
    std::int32_t PointsPerLose = 1;
    bool CanBeDemoted = false;
    std::vector<MultiplayerAILevelData> FakeOpponentAILevels;
};

// Everything that tunes online play: tiers, names, timings and the opponent's emoji chances. Loaded
// from assets/multiplayer_settings.json; the member defaults are what a new asset starts with.
class MultiplayerSettings {
public:
    static constexpr const char* AssetName = "MultiplayerSettings";
    static constexpr const char* AssetFileName = "multiplayer_settings.json";

    float TurnTimeSeconds = 15.0f;
    bool ApplyLossPointsWhenRestartingExistingGame = false;
    bool FakeLeaderboardLoading = true;
    FloatRange FakeLoadLeaderboardDuration{1.0f, 3.0f};
    std::vector<TierData> Tiers;
    FloatRange SearchForFakeOpponentDuration{2.0f, 7.0f};
    float FakeOpponentFoundDelay = 3.0f;
    bool ShowYouInsteadOfPlayerNickname = true;
    std::string FakeOpponentNames;
    std::string DefaultPlayerNameTerm;
    bool ShowMultiplayerHelpFirstTimePlayingMultiplayer = true;
    bool ShowNotificationAboutAbandonedGame = true;
    bool CanShowHintButton = true;
    std::vector<EmojiData> Emojis;
    float OpponentDoesntUseEmojis = 0.15f;
    float OpponentEmojiCooldownSeconds = 15.0f;
    FloatRange OpponentEmojiDelay{0.5f, 2.0f};
    float OpponentUsesEmojiOnGameStart = 0.4f;
    std::vector<EmojiChance> OpponentEmojiOnGamestart;
    float OpponentUsesEmojiOnRoundStart = 0.4f;
    std::vector<EmojiChance> OpponentEmojiOnRoundStart;
    float OpponentUsesEmojiOnPlayerRoundLose = 0.5f;
    std::vector<EmojiChance> OpponentEmojiOnPlayerRoundLose;
    float OpponentUsesEmojiOnRoundDraw = 0.5f;
    std::vector<EmojiChance> OpponentEmojiOnRoundDraw;
    float OpponentUsesEmojiOnPlayerRoundWin = 0.5f;
    std::vector<EmojiChance> OpponentEmojiOnPlayerRoundWin;
    float OpponentUsesEmojiOnPlayerKnockOrGin = 0.5f;
    std::vector<EmojiChance> OpponentEmojiOnPlayerKnockOrGin;
    float OpponentUsesEmojiOnKnockOrGin = 0.5f;
    std::vector<EmojiChance> OpponentEmojiOnKnockOrGin;
    float OpponentUsesEmojiRandomlyPerGameChance = 0.1f;
    float OpponentUsesEmojiRandomly = 0.3f;
    std::vector<EmojiChance> OpponentRandomEmojis;
    FloatRange OpponentUsesEmojiRandomlyPeriod{10.0f, 30.0f};
    float OpponentReflectsPlayersEmoji = 0.3f;
    float OpponentReflectsPlayersEmojiPerGame = 0.5f;
    float MaxInactivityTimeInMinimized = 60.0f;
    float RoundResultCountdownSeconds = 15.0f;
    FloatRange FakeOpponentTurnTimeInterval{2.0f, 5.0f};
    std::int32_t MinStartedGamesToShowMultiplayerButtonAtGameResult = 0;

    // Reads the asset over the defaults (a malformed member is logged and keeps its default). Refused
    // (none, with the reason in error) when the file cannot be read or holds no tier: every player
    // needs a first tier to fall back to.
    static std::optional<MultiplayerSettings> FromJson(const Json::Value& json, std::string& error);
    static std::optional<MultiplayerSettings> Load(const std::filesystem::path& file, std::string& error);
};

} // namespace CorvaneLab
