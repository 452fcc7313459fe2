#include "rules/GameSettings.h"

#include <fstream>
#include <sstream>

#include "common/CommonLogger.h"

namespace CorvaneLab {

namespace {

const char* const AssetName = "GameSettings";

template <class T>
void ReadEntry(const Json::Value& json, const char* name, T& field) {
    const auto it = json.find(name);
    if (it == json.end()) {
        CommonLogger::LogWarn("{0}: entry {1} is missing, using the default", AssetName, name);
        return;
    }
    try {
        // Converts into a copy, so that a conversion that throws part-way cannot leave the field
        // half changed.
        T value = field;
        Json::FromValue(*it, value);
        field = value;
    } catch (const std::exception& e) {
        CommonLogger::LogWarn("{0}: entry {1} is malformed ({2}), using the default", AssetName, name, e.what());
    }
}

// Non-negative counts: a negative value would break dealing or scoring.
void ReadCount(const Json::Value& json, const char* name, std::int32_t& field, std::int32_t minimum = 0) {
    // Starts from the field's own value: when ReadEntry rejects the entry, the default stays in
    // value, passes the check below and causes no second warning. An entry of -3 for
    // KnockThreshold does convert, fails the check against 0 and leaves the field at 10.
    std::int32_t value = field;
    ReadEntry(json, name, value);
    if (value < minimum) {
        CommonLogger::LogWarn("{0}: entry {1} = {2} is below {3}, using the default", AssetName, name, value,
                              minimum);
        return;
    }
    field = value;
}

void ReadSortOrder(const Json::Value& json, CardSortOrder& field) {
    const auto it = json.find("CardSortOrder");
    if (it == json.end()) {
        CommonLogger::LogWarn("{0}: entry {1} is missing, using the default", AssetName, "CardSortOrder");
        return;
    }
    // The asset may name the order or give its number.
    if (it->is_string()) {
        const std::string name = it->get<std::string>();
        if (name == "Value") { field = CardSortOrder::Value; return; }
        if (name == "Suit") { field = CardSortOrder::Suit; return; }
    } else if (it->is_number_integer()) {
        const auto number = it->get<std::int64_t>();
        // Checked before the cast, so that a number such as 7 never becomes an order. It falls
        // through to the warning, as do unknown names and other JSON types.
        if (number == 0 || number == 1) { field = static_cast<CardSortOrder>(number); return; }
    }
    CommonLogger::LogWarn("{0}: entry {1} is malformed ({2}), using the default", AssetName, "CardSortOrder",
                          it->dump());
}

// A function-local static is built on first use, so the defaults are there even for a caller that
// runs during static initialisation.
GameSettings& ActiveSlot() {
    static GameSettings active;
    return active;
}

} // namespace

GameSettings GameSettings::FromJson(const Json::Value& json) {
    GameSettings settings;
    if (!json.is_object()) {
        CommonLogger::LogWarn("{0}: expected an object, found {1}; using the defaults", AssetName, json.type_name());
        return settings;
    }
    // 52 cards must leave at least the upcard and one stock card after dealing both hands.
    ReadCount(json, "CardsPerHand", settings.CardsPerHand, 1);
    // Two hands of 25 use 50 cards and leave 2; two of 26 would use all 52.
    if (settings.CardsPerHand > 25) {
        CommonLogger::LogWarn("{0}: entry {1} = {2} leaves no stock, using the default", AssetName, "CardsPerHand",
                              settings.CardsPerHand);
        // ReadCount has already stored the large value, so the default is taken from a fresh
        // object.
        settings.CardsPerHand = GameSettings().CardsPerHand;
    }
    ReadCount(json, "MinCardsInStock", settings.MinCardsInStock);
    ReadEntry(json, "DrawWhenMinCardsInStock", settings.DrawWhenMinCardsInStock);
    ReadCount(json, "KnockThreshold", settings.KnockThreshold);
    ReadCount(json, "GinReward", settings.GinReward);
    ReadCount(json, "BigGinReward", settings.BigGinReward);
    ReadCount(json, "UndercutReward", settings.UndercutReward);
    ReadCount(json, "BoxBonus", settings.BoxBonus);
    ReadCount(json, "GameBonus", settings.GameBonus);
    ReadSortOrder(json, settings.CardSortOrder);
    ReadCount(json, "AnalyticsQuestRange", settings.AnalyticsQuestRange);
    ReadEntry(json, "PrivacyPolicyUrl", settings.PrivacyPolicyUrl);
    return settings;
}

GameSettings GameSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        CommonLogger::LogWarn("{0}: could not open {1}, using the defaults", AssetName, file.string());
        return GameSettings();
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string reason;
    const std::optional<Json::Value> json = Json::Parse(text.str(), &reason);
    if (!json) {
        CommonLogger::LogWarn("{0}: {1} is {2}, using the defaults", AssetName, file.string(), reason);
        return GameSettings();
    }
    return FromJson(*json);
}

// The keys must match those FromJson reads: one renamed here alone would come back as its default,
// with a warning.
Json::Value GameSettings::ToJson() const {
    Json::Value json = Json::Value::object();
    json["CardsPerHand"] = CardsPerHand;
    json["MinCardsInStock"] = MinCardsInStock;
    json["DrawWhenMinCardsInStock"] = DrawWhenMinCardsInStock;
    json["KnockThreshold"] = KnockThreshold;
    json["GinReward"] = GinReward;
    json["BigGinReward"] = BigGinReward;
    json["UndercutReward"] = UndercutReward;
    json["BoxBonus"] = BoxBonus;
    json["GameBonus"] = GameBonus;
    json["CardSortOrder"] = CardSortOrder == CorvaneLab::CardSortOrder::Suit ? "Suit" : "Value";
    json["AnalyticsQuestRange"] = AnalyticsQuestRange;
    json["PrivacyPolicyUrl"] = PrivacyPolicyUrl;
    return json;
}

const GameSettings& GameSettings::Active() { return ActiveSlot(); }

// Assigns into the same object, so references already returned by Active see the new values.
void GameSettings::SetActive(const GameSettings& settings) { ActiveSlot() = settings; }

} // namespace CorvaneLab
