#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/JsonRecord.h"
#include "online/EmojiType.h"

namespace CorvaneLab {

// One row of a tier's leaderboard. Only the name and the points are stored; the position and the
// player's mark exist while the leaderboard popup shows the row.
class LeaderboardEntry {
public:
    std::string PlayerName;
    std::int32_t Points = 0;
    bool IsPlayer = false;
    std::int32_t Position = 0;
};

inline void to_json(Json::Value& json, const LeaderboardEntry& entry) {
    json = Json::Value::object();
    json["PlayerName"] = entry.PlayerName;
    json["Points"] = entry.Points;
}

inline void from_json(const Json::Value& json, LeaderboardEntry& entry) {
    if (!json.is_object()) throw Json::RecordError(std::string("expected an object, found ") + json.type_name());
    LeaderboardEntry read;
    if (json.contains("PlayerName")) Json::FromValue(json.at("PlayerName"), read.PlayerName);
    if (json.contains("Points")) Json::FromValue(json.at("Points"), read.Points);
    entry = read;
}

// The generated leaderboard of one tier, kept between launches under "tiersave-" and the tier's id.
class TierSave {
public:
    std::string TierId;
    std::vector<LeaderboardEntry> LeaderboardEntries;
};
GIN_JSON_RECORD(TierSave, TierId, LeaderboardEntries)

// The player as online play shows them.
class PlayerProfile {
public:
    std::string Name;
};
GIN_JSON_RECORD(PlayerProfile, Name)

// A computer level a tier's opponents play at, with its weight in the draw.
struct MultiplayerAILevelData {
    std::int32_t AILevel = 1;
    std::int32_t Probability = 1;
};

// An emoji the game can show; its picture is drawn by the game from the type.
struct EmojiData {
    EmojiType Type = EmojiType::Laughing;
};

// An emoji of a weighted list, drawn with a chance proportional to its weight.
struct EmojiChance {
    CorvaneLab::EmojiType EmojiType = EmojiType::Laughing;
    std::int32_t Probability = 1;
};

} // namespace CorvaneLab
