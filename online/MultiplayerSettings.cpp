#include "online/MultiplayerSettings.h"

#include <fstream>
#include <sstream>

#include "common/CommonLogger.h"
#include "table/DataAssetReader.h"

namespace CorvaneLab {

namespace {

// Returns nothing, so the void readers can log and leave in a single return statement, before they
// have touched their field.
void Warn(const std::string& where, const std::string& reason) {
    CommonLogger::LogWarn("{0}: {1} is malformed ({2}); using the default", MultiplayerSettings::AssetName, where, reason);
}

// An absent member leaves the field alone without a warning; a member of the wrong kind leaves it
// alone with one.
void ReadText(const Json::Value& json, const char* name, std::string& field) {
    if (!json.contains(name)) return;
    const Json::Value& value = json.at(name);
    if (value.is_string()) field = value.get<std::string>();
    else if (value.is_array()) {
        // A long list (the names) may be written as an array of texts, joined as the comma list.
        std::string joined;
        // ["Ann", "Bob"] becomes "Ann,Bob". The text is gathered in a local first, so one item
        // that is not a text rejects the whole array and the field keeps its old value. A comma
        // inside an item is not escaped and reads as a separator afterwards.
        for (const Json::Value& item : value) {
            if (!item.is_string()) return Warn(name, "expected texts");
            if (!joined.empty()) joined += ',';
            joined += item.get<std::string>();
        }
        field = std::move(joined);
    } else Warn(name, "expected a text");
}

// Accepts [2, 7] and also equal ends such as [3, 3]; [7, 2] and [-1, 3] are refused. Both ends are
// checked before the field is written, so it never holds half of a new range.
void ReadRange(const Json::Value& json, const char* name, FloatRange& field) {
    if (!json.contains(name)) return;
    const Json::Value& value = json.at(name);
    // The order of the tests matters: the kind and the size are settled before value[0] and
    // value[1] are looked at.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return Warn(name, "expected [x, y]");
    const float x = value[0].get<float>(), y = value[1].get<float>();
    if (x < 0 || y < x) return Warn(name, "expected 0 <= x <= y");
    field = {x, y};
}

// An emoji is given by name or by its number, from 0 up to but not including EmojiTypeCount. The
// number is read as 64 bits, so a huge one fails the range test instead of being cut down to a
// valid emoji.
std::optional<EmojiType> ParseEmojiType(const Json::Value& value) {
    if (value.is_string()) return EmojiTypeFromName(value.get<std::string>());
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= 0 && number < EmojiTypeCount) return static_cast<EmojiType>(number);
    }
    return std::nullopt;
}

// Judges the items one by one: a bad item is skipped with a warning that carries its index, and
// the others stay. A list that is present replaces the field even if none of its items survive, so
// an empty array is a way to clear it.
void ReadChances(const Json::Value& json, const char* name, std::vector<EmojiChance>& field) {
    if (!json.contains(name)) return;
    const Json::Value& list = json.at(name);
    if (!list.is_array()) return Warn(name, "expected an array");
    std::vector<EmojiChance> chances;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json::Value& item = list[i];
        // "Laughing" alone, or {"EmojiType": "Laughing", "Probability": 3}.
        const Json::Value* type = item.is_object() ? (item.contains("EmojiType") ? &item.at("EmojiType") : nullptr) : &item;
        const std::optional<EmojiType> parsed = type ? ParseEmojiType(*type) : std::nullopt;
        EmojiChance chance;
        if (parsed) chance.EmojiType = *parsed;
        bool ok = parsed.has_value();
        // A bare emoji, or an object without a weight, keeps the weight of 1 that EmojiChance
        // starts with.
        if (ok && item.is_object() && item.contains("Probability")) {
            const Json::Value& weight = item.at("Probability");
            // The bounds are tested in 64 bits before the weight is narrowed to 32. A weight of 0
            // is accepted; -1 or 1000000 drops the item as a whole rather than falling back to
            // weight 1.
            ok = weight.is_number_integer() && weight.get<std::int64_t>() >= 0 && weight.get<std::int64_t>() < 1'000'000;
            if (ok) chance.Probability = weight.get<std::int32_t>();
        }
        if (!ok) {
            Warn(std::string(name) + "[" + std::to_string(i) + "]", "item skipped");
            continue;
        }
        chances.push_back(chance);
    }
    field = std::move(chances);
}

// Only a missing, empty or non-text Id makes this false; trouble in another member leaves that
// member at its TierData default. The reader and the json are two views of the same object and
// must be passed as a pair, since ReadText works on the raw json.
bool ReadTier(const DataAssetReader& reader, const Json::Value& json, TierData& tier) {
    if (!json.contains("Id") || !json.at("Id").is_string() || json.at("Id").get<std::string>().empty()) return false;
    tier.Id = json.at("Id").get<std::string>();
    reader.Read("Index", tier.Index);
    reader.Read("WinningScore", tier.WinningScore, 1);
    ReadText(json, "Icon", tier.Icon);
    ReadText(json, "Term", tier.Term);
    reader.Read("PlayersPerTier", tier.PlayersPerTier, 0);
    reader.Read("FromPoints", tier.FromPoints);
    reader.Read("ToPoints", tier.ToPoints);
    reader.Read("HasUpperBorder", tier.HasUpperBorder);
    reader.Read("PointsPerWin", tier.PointsPerWin);
    reader.Read("PointsPerLose", tier.PointsPerLose);
    reader.Read("CanBeDemoted", tier.CanBeDemoted);
    reader.ReadList<MultiplayerAILevelData>("FakeOpponentAILevels", tier.FakeOpponentAILevels,
                                            [](const DataAssetReader& item, MultiplayerAILevelData& out) {
                                                // The level is what makes an entry usable, so an
                                                // entry without one reports failure, while a missing
                                                // weight leaves the default of 1.
                                                if (!item.TryRead("AILevel", out.AILevel)) return false;
                                                item.Read("Probability", out.Probability, 0);
                                                return true;
                                            });
    return true;
}

} // namespace

// Returns none in two cases, a root that is not an object and a list without a usable tier, and
// writes the error only then. Malformed members elsewhere are logged and do not stop the reading.
std::optional<MultiplayerSettings> MultiplayerSettings::FromJson(const Json::Value& json, std::string& error) {
    if (!json.is_object()) {
        error = std::string(AssetName) + ": expected an object";
        return std::nullopt;
    }
    MultiplayerSettings s;
    const DataAssetReader r(AssetName, json);
    r.Read("TurnTimeSeconds", s.TurnTimeSeconds, 0.0f);
    r.Read("ApplyLossPointsWhenRestartingExistingGame", s.ApplyLossPointsWhenRestartingExistingGame);
    r.Read("FakeLeaderboardLoading", s.FakeLeaderboardLoading);
    ReadRange(json, "FakeLoadLeaderboardDuration", s.FakeLoadLeaderboardDuration);
    // A Tiers member that is not an array is passed over here and ends in the refusal below, as a
    // missing one does.
    if (json.contains("Tiers") && json.at("Tiers").is_array()) {
        const Json::Value& list = json.at("Tiers");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = "Tiers[" + std::to_string(i) + "]";
            TierData tier;
            const bool read = list[i].is_object() && ReadTier(DataAssetReader(std::string(AssetName) + "." + where, list[i]),
                                                                 list[i], tier);
            bool duplicate = false;
            // Compared with the tiers accepted so far, so the first of two equal ids wins: of a,
            // b, a the third is dropped. Ids must be unique because the repository stores a tier's
            // leaderboard under its id, and two tiers would share one entry.
            for (const TierData& other : s.Tiers) duplicate = duplicate || other.Id == tier.Id;
            if (!read || duplicate) {
                Warn(where, read ? "a second tier with id " + tier.Id : "a tier needs a non-empty Id");
                continue;
            }
            s.Tiers.push_back(std::move(tier));
        }
    }
    // Tested after the filtering, so an asset whose tiers were all skipped is refused like one
    // that lists none.
    if (s.Tiers.empty()) {
        error = std::string(AssetName) + ": the asset has no tiers; online play needs at least one";
        return std::nullopt;
    }
    ReadRange(json, "SearchForFakeOpponentDuration", s.SearchForFakeOpponentDuration);
    r.Read("FakeOpponentFoundDelay", s.FakeOpponentFoundDelay, 0.0f);
    r.Read("ShowYouInsteadOfPlayerNickname", s.ShowYouInsteadOfPlayerNickname);
    ReadText(json, "FakeOpponentNames", s.FakeOpponentNames);
    ReadText(json, "DefaultPlayerNameTerm", s.DefaultPlayerNameTerm);
    r.Read("ShowMultiplayerHelpFirstTimePlayingMultiplayer", s.ShowMultiplayerHelpFirstTimePlayingMultiplayer);
    r.Read("ShowNotificationAboutAbandonedGame", s.ShowNotificationAboutAbandonedGame);
    r.Read("CanShowHintButton", s.CanShowHintButton);
    // Goes through ReadChances to accept the same two spellings of an item, then keeps the type
    // and discards the weight. The weight is still checked on the way, so an entry with a
    // Probability of -1 is left out here as well.
    if (json.contains("Emojis")) {
        std::vector<EmojiChance> emojis;
        ReadChances(json, "Emojis", emojis);
        s.Emojis.clear();
        for (const EmojiChance& emoji : emojis) s.Emojis.push_back(EmojiData{emoji.EmojiType});
    }
    r.Read("OpponentDoesntUseEmojis", s.OpponentDoesntUseEmojis, 0.0f);
    r.Read("OpponentEmojiCooldownSeconds", s.OpponentEmojiCooldownSeconds, 0.0f);
    ReadRange(json, "OpponentEmojiDelay", s.OpponentEmojiDelay);
    r.Read("OpponentUsesEmojiOnGameStart", s.OpponentUsesEmojiOnGameStart, 0.0f);
    // The member is spelt Gamestart, with a small s, unlike the chance read just before it; the
    // asset has to use the same spelling.
    ReadChances(json, "OpponentEmojiOnGamestart", s.OpponentEmojiOnGamestart);
    r.Read("OpponentUsesEmojiOnRoundStart", s.OpponentUsesEmojiOnRoundStart, 0.0f);
    ReadChances(json, "OpponentEmojiOnRoundStart", s.OpponentEmojiOnRoundStart);
    r.Read("OpponentUsesEmojiOnPlayerRoundLose", s.OpponentUsesEmojiOnPlayerRoundLose, 0.0f);
    ReadChances(json, "OpponentEmojiOnPlayerRoundLose", s.OpponentEmojiOnPlayerRoundLose);
    r.Read("OpponentUsesEmojiOnRoundDraw", s.OpponentUsesEmojiOnRoundDraw, 0.0f);
    ReadChances(json, "OpponentEmojiOnRoundDraw", s.OpponentEmojiOnRoundDraw);
    r.Read("OpponentUsesEmojiOnPlayerRoundWin", s.OpponentUsesEmojiOnPlayerRoundWin, 0.0f);
    ReadChances(json, "OpponentEmojiOnPlayerRoundWin", s.OpponentEmojiOnPlayerRoundWin);
    r.Read("OpponentUsesEmojiOnPlayerKnockOrGin", s.OpponentUsesEmojiOnPlayerKnockOrGin, 0.0f);
    ReadChances(json, "OpponentEmojiOnPlayerKnockOrGin", s.OpponentEmojiOnPlayerKnockOrGin);
    r.Read("OpponentUsesEmojiOnKnockOrGin", s.OpponentUsesEmojiOnKnockOrGin, 0.0f);
    ReadChances(json, "OpponentEmojiOnKnockOrGin", s.OpponentEmojiOnKnockOrGin);
    r.Read("OpponentUsesEmojiRandomlyPerGameChance", s.OpponentUsesEmojiRandomlyPerGameChance, 0.0f);
    r.Read("OpponentUsesEmojiRandomly", s.OpponentUsesEmojiRandomly, 0.0f);
    ReadChances(json, "OpponentRandomEmojis", s.OpponentRandomEmojis);
    ReadRange(json, "OpponentUsesEmojiRandomlyPeriod", s.OpponentUsesEmojiRandomlyPeriod);
    r.Read("OpponentReflectsPlayersEmoji", s.OpponentReflectsPlayersEmoji, 0.0f);
    r.Read("OpponentReflectsPlayersEmojiPerGame", s.OpponentReflectsPlayersEmojiPerGame, 0.0f);
    r.Read("MaxInactivityTimeInMinimized", s.MaxInactivityTimeInMinimized, 0.0f);
    r.Read("RoundResultCountdownSeconds", s.RoundResultCountdownSeconds, 0.0f);
    ReadRange(json, "FakeOpponentTurnTimeInterval", s.FakeOpponentTurnTimeInterval);
    r.Read("MinStartedGamesToShowMultiplayerButtonAtGameResult", s.MinStartedGamesToShowMultiplayerButtonAtGameResult, 0);
    return s;
}

// The error names the step that failed: opening the file, parsing it, or, through FromJson, its
// content.
std::optional<MultiplayerSettings> MultiplayerSettings::Load(const std::filesystem::path& file, std::string& error) {
    // Binary mode hands the parser the bytes as they are, without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = std::string(AssetName) + ": could not open " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string reason;
    const std::optional<Json::Value> json = Json::Parse(text.str(), &reason);
    if (!json) {
        error = std::string(AssetName) + ": " + file.string() + " is " + reason;
        return std::nullopt;
    }
    return FromJson(*json, error);
}

} // namespace CorvaneLab
