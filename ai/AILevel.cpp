#include "ai/AILevel.h"

#include <array>
#include <cmath>
#include <exception>
#include <string_view>

#include "common/CommonLogger.h"

namespace CorvaneLab {

namespace {

// The order carries meaning: position plus one is the rank, so "Ace" at index 0 is 1 and "King" at
// index 12 is 13. ReadCardType and RankName both depend on it.
constexpr std::array<std::string_view, 13> kRankNames = {
    "Ace", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Jack", "Queen", "King"};

// Readable names in the asset; numbers are accepted too.
std::optional<MeldTypes> ReadMeldType(const Json::Value& json) {
    if (json.is_string()) {
        const auto& name = json.get_ref<const std::string&>();
        if (name == "Run") return MeldTypes::Run;
        if (name == "Set") return MeldTypes::Set;
        return std::nullopt;
    }
    // The numbers are mapped by hand instead of cast, so a 2 falls through to none. A decimal such
    // as 1.0 is not an integer to the JSON library and is refused as well.
    if (json.is_number_integer()) {
        const auto v = json.get<long long>();
        if (v == 0) return MeldTypes::Run;
        if (v == 1) return MeldTypes::Set;
    }
    return std::nullopt;
}

// Accepts an exact, case-sensitive rank name or an integer from 1 to 13. Anything else gives none,
// which makes the caller skip the whole entry.
std::optional<CardType> ReadCardType(const Json::Value& json) {
    if (json.is_string()) {
        const auto& name = json.get_ref<const std::string&>();
        for (std::size_t i = 0; i < kRankNames.size(); ++i)
            if (name == kRankNames[i]) return static_cast<CardType>(i + 1);
        return std::nullopt;
    }
    if (json.is_number_integer()) {
        const auto v = json.get<long long>();
        if (v >= 1 && v <= 13) return static_cast<CardType>(v);
    }
    return std::nullopt;
}

// None covers a missing key, a value that is not an integer and one outside plus or minus one
// billion, so callers need a single test.
std::optional<int> ReadInt(const Json::Value& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<long long>();
    // This has to come before the cast below: the bounds fit an int, whereas a larger long long
    // would be cut to an unrelated number.
    if (v < -1000000000LL || v > 1000000000LL) return std::nullopt;
    return static_cast<int>(v);
}

// Whole numbers are accepted along with decimals, so 20 and 20.0 read the same.
std::optional<float> ReadFloat(const Json::Value& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return static_cast<float>(v);
}

// These spellings must match the ones ReadMeldType compares with, or a saved level would lose its
// meld rules when read back.
const char* MeldTypeName(MeldTypes type) { return type == MeldTypes::Set ? "Set" : "Run"; }

// The reverse of ReadCardType for ranks 1 to 13. The range test keeps the array index in bounds;
// another value is written as its digits.
std::string RankName(CardType type) {
    const int v = static_cast<int>(type);
    if (v >= 1 && v <= 13) return std::string(kRankNames[static_cast<std::size_t>(v - 1)]);
    return std::to_string(v);
}

// Reads one list member: missing falls back to `fallback` with a warning, null is an empty list,
// entries that do not parse are logged and skipped.
template <class T, class ReadEntry>
std::optional<std::vector<T>> ReadList(const Json::Value& json, const char* key, const std::string& where,
                                       std::vector<T> fallback, ReadEntry&& readEntry) {
    const auto it = json.find(key);
    if (it == json.end()) {
        CommonLogger::LogWarn("{0} has no {1}; using the starting rules", where, key);
        return fallback;
    }
    // Null is reported as none and not as an empty vector, so the caller can choose: five of the
    // lists turn it into an empty one, while the deadwood rules stay absent. The test must precede
    // the array check, which would otherwise treat null as a wrong type and bring in the starting
    // rules.
    if (it->is_null()) return std::nullopt;
    if (!it->is_array()) {
        CommonLogger::LogWarn("{0}: {1} is not a list; using the starting rules", where, key);
        return fallback;
    }
    // From here on the fallback is out of play: a list whose entries are all malformed ends up
    // empty, not filled with the starting rules.
    std::vector<T> result;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json::Value& entry = (*it)[i];
        std::optional<T> value;
        // Members that are plain numbers, strings or nested lists leave the value empty, so an
        // entry reader can rely on getting an object.
        if (entry.is_object()) value = readEntry(entry);
        if (value) {
            result.push_back(*value);
        } else {
            // The dump is compact, on one line, and replaces invalid UTF-8 instead of throwing, so
            // a damaged entry cannot stop the loading through its own warning.
            CommonLogger::LogWarn("{0}: entry {1} of {2} is malformed and skipped: {3}", where, i, key,
                                  entry.dump(-1, ' ', false, Json::Value::error_handler_t::replace));
        }
    }
    return result;
}

} // namespace

// The remaining fields take the initial values from the class, and Search stays empty, so a new
// level decides by its rule lists.
AILevel::AILevel()
    : TakeCardCheckMeldRules(DefaultTakeCardCheckMeldRules()),
      TakeCardBringsDeadwoodRules(DefaultTakeCardBringsDeadwoodRules()),
      DiscardCardValues(DefaultDiscardCardValues()),
      DiscardPartOfMeldValues(DefaultDiscardPartOfMeldValues()),
      DiscardCardSameFaceValues(DefaultDiscardCardSameFaceValues()),
      DiscardCardSameSuitValues(DefaultDiscardCardSameSuitValues()) {}

// Delegates to get the starting lists. A delegating constructor cannot initialize members itself,
// hence the assignments in the body.
AILevel::AILevel(int level, std::string id) : AILevel() {
    Level = level;
    Id = std::move(id);
}

// Sizes stop at 4, yet longer runs are covered: for a run of 5, ChooseRuleByMeldSize finds no
// exact count in this list and settles on the run rule for 4.
std::vector<TakeCardCheckMeldRule> AILevel::DefaultTakeCardCheckMeldRules() {
    return {{MeldTypes::Set, 2, 0.0f}, {MeldTypes::Set, 3, 0.0f}, {MeldTypes::Set, 4, 0.0f},
            {MeldTypes::Run, 2, 0.0f}, {MeldTypes::Run, 3, 0.0f}, {MeldTypes::Run, 4, 0.0f}};
}

// The turn ranges are inclusive and do not overlap: turn 5 belongs to the first rule, turn 6 to
// the second, and turn 11 to neither.
std::vector<TakeCardBringsDeadwoodRule> AILevel::DefaultTakeCardBringsDeadwoodRules() {
    return {{1, 5, 10, 20.0f}, {6, 10, 6, 20.0f}};
}

std::vector<DiscardCardValue> AILevel::DefaultDiscardCardValues() {
    std::vector<DiscardCardValue> values;
    for (int rank = 1; rank <= 13; ++rank) values.push_back({static_cast<CardType>(rank), 0.0f});
    return values;
}

std::vector<DiscardPartOfMeldValue> AILevel::DefaultDiscardPartOfMeldValues() {
    return {{MeldTypes::Set, 2, 0.0f}, {MeldTypes::Set, 3, 0.0f}, {MeldTypes::Set, 4, 0.0f},
            {MeldTypes::Run, 2, 0.0f}, {MeldTypes::Run, 3, 0.0f}, {MeldTypes::Run, 4, 0.0f}};
}

std::vector<DiscardCardSameFaceValue> AILevel::DefaultDiscardCardSameFaceValues() {
    return {{1, 0.0f}, {2, 0.0f}, {3, 0.0f}};
}

// Covers each way to split one or two cards between higher and lower: 1/0, 0/1, 1/1, 2/0 and 0/2.
std::vector<DiscardCardSameSuitValue> AILevel::DefaultDiscardCardSameSuitValues() {
    return {{1, 0, 0.0f}, {0, 1, 0.0f}, {1, 1, 0.0f}, {2, 0, 0.0f}, {0, 2, 0.0f}};
}

// Level is the one required field. Id, IsDefault, Visible and DiscardInsideCardValue keep their
// initial values, without a warning, when they are missing or of the wrong type.
std::optional<AILevel> AILevel::FromJson(const Json::Value& json, const std::string& where) {
    if (!json.is_object()) {
        CommonLogger::LogWarn("{0} is not an object and is skipped", where);
        return std::nullopt;
    }
    const std::optional<int> number = ReadInt(json, "Level");
    if (!number) {
        CommonLogger::LogWarn("{0} has no Level number and is skipped", where);
        return std::nullopt;
    }
    AILevel level;
    level.Level = *number;
    if (auto it = json.find("Id"); it != json.end() && it->is_string()) level.Id = it->get<std::string>();
    if (auto it = json.find("IsDefault"); it != json.end() && it->is_boolean()) level.IsDefault = it->get<bool>();
    if (auto it = json.find("Visible"); it != json.end() && it->is_boolean()) level.Visible = it->get<bool>();
    if (auto v = ReadFloat(json, "DiscardInsideCardValue")) level.DiscardInsideCardValue = *v;

    // Names the level in the warnings that follow, for example "AI level 3 (x)" with the Id "x",
    // or "AI level 3" with an empty one. Before this point only the caller's description is
    // available.
    const std::string name = "AI level " + std::to_string(level.Level) + (level.Id.empty() ? "" : " (" + level.Id + ")");

    level.TakeCardCheckMeldRules =
        ReadList<TakeCardCheckMeldRule>(json, "TakeCardCheckMeldRules", name, DefaultTakeCardCheckMeldRules(),
                                        [](const Json::Value& e) -> std::optional<TakeCardCheckMeldRule> {
                                            // The key is checked first because the entry is const,
                                            // and indexing a const JSON object with a missing key
                                            // is undefined behaviour.
                                            auto type = e.contains("MeldType") ? ReadMeldType(e["MeldType"]) : std::nullopt;
                                            auto count = ReadInt(e, "CardCount");
                                            auto p = ReadFloat(e, "Probability");
                                            // These tests ask whether a value was read, not
                                            // whether it is zero, so a rule with probability 0 is
                                            // kept.
                                            if (!type || !count || !p) return std::nullopt;
                                            return TakeCardCheckMeldRule{*type, *count, *p};
                                        })
            .value_or(std::vector<TakeCardCheckMeldRule>{});
    // Unlike the other lists this one has no value_or, so a null in the asset stays an absent
    // optional and the deadwood step is skipped.
    level.TakeCardBringsDeadwoodRules = ReadList<TakeCardBringsDeadwoodRule>(
        json, "TakeCardBringsDeadwoodRules", name, DefaultTakeCardBringsDeadwoodRules(),
        [](const Json::Value& e) -> std::optional<TakeCardBringsDeadwoodRule> {
            auto from = ReadInt(e, "FromTurnInclusive");
            auto to = ReadInt(e, "ToTurnInclusive");
            auto deadwood = ReadInt(e, "Deadwood");
            auto p = ReadFloat(e, "Probability");
            if (!from || !to || !deadwood || !p) return std::nullopt;
            return TakeCardBringsDeadwoodRule{*from, *to, *deadwood, *p};
        });
    level.DiscardCardValues =
        ReadList<DiscardCardValue>(json, "DiscardCardValues", name, DefaultDiscardCardValues(),
                                   [](const Json::Value& e) -> std::optional<DiscardCardValue> {
                                       auto type = e.contains("CardType") ? ReadCardType(e["CardType"]) : std::nullopt;
                                       auto v = ReadFloat(e, "Value");
                                       if (!type || !v) return std::nullopt;
                                       return DiscardCardValue{*type, *v};
                                   })
            .value_or(std::vector<DiscardCardValue>{});
    level.DiscardPartOfMeldValues =
        ReadList<DiscardPartOfMeldValue>(json, "DiscardPartOfMeldValues", name, DefaultDiscardPartOfMeldValues(),
                                         [](const Json::Value& e) -> std::optional<DiscardPartOfMeldValue> {
                                             auto type = e.contains("MeldType") ? ReadMeldType(e["MeldType"]) : std::nullopt;
                                             auto count = ReadInt(e, "CardCount");
                                             auto v = ReadFloat(e, "Value");
                                             if (!type || !count || !v) return std::nullopt;
                                             return DiscardPartOfMeldValue{*type, *count, *v};
                                         })
            .value_or(std::vector<DiscardPartOfMeldValue>{});
    level.DiscardCardSameFaceValues =
        ReadList<DiscardCardSameFaceValue>(json, "DiscardCardSameFaceValues", name, DefaultDiscardCardSameFaceValues(),
                                           [](const Json::Value& e) -> std::optional<DiscardCardSameFaceValue> {
                                               auto n = ReadInt(e, "NumberOfCards");
                                               auto v = ReadFloat(e, "Value");
                                               if (!n || !v) return std::nullopt;
                                               return DiscardCardSameFaceValue{*n, *v};
                                           })
            .value_or(std::vector<DiscardCardSameFaceValue>{});
    level.DiscardCardSameSuitValues =
        ReadList<DiscardCardSameSuitValue>(json, "DiscardCardSameSuitValues", name, DefaultDiscardCardSameSuitValues(),
                                           [](const Json::Value& e) -> std::optional<DiscardCardSameSuitValue> {
                                               auto higher = ReadInt(e, "CardsHigher");
                                               auto lower = ReadInt(e, "CardsLower");
                                               auto v = ReadFloat(e, "Value");
                                               if (!higher || !lower || !v) return std::nullopt;
                                               return DiscardCardSameSuitValue{*higher, *lower, *v};
                                           })
            .value_or(std::vector<DiscardCardSameSuitValue>{});
    // A missing or null Search leaves the budget empty, which means a level that plays by its rule
    // lists.
    if (auto it = json.find("Search"); it != json.end() && !it->is_null()) level.Search = SearchBudget::FromJson(*it, name);
    return level;
}

Json::Value AILevel::ToJson() const {
    Json::Value json = Json::Value::object();
    json["Level"] = Level;
    json["Id"] = Id;
    json["IsDefault"] = IsDefault;
    json["Visible"] = Visible;
    Json::Value list = Json::Value::array();
    // Each inner pair starts with a string, which is why the library builds an object from the
    // braces and not a nested array.
    for (const auto& r : TakeCardCheckMeldRules)
        list.push_back({{"MeldType", MeldTypeName(r.MeldType)}, {"CardCount", r.CardCount}, {"Probability", r.Probability}});
    json["TakeCardCheckMeldRules"] = list;
    if (TakeCardBringsDeadwoodRules) {
        // Starting from an explicit array makes a present but empty rule list come out as [] and
        // not as null, which would read back as absent.
        list = Json::Value::array();
        for (const auto& r : *TakeCardBringsDeadwoodRules)
            list.push_back({{"FromTurnInclusive", r.FromTurnInclusive},
                            {"ToTurnInclusive", r.ToTurnInclusive},
                            {"Deadwood", r.Deadwood},
                            {"Probability", r.Probability}});
        json["TakeCardBringsDeadwoodRules"] = list;
    } else {
        // The null is written out on purpose: without the key, FromJson would fill in the starting
        // deadwood rules.
        json["TakeCardBringsDeadwoodRules"] = nullptr;
    }
    // The same variable serves every list, so it must be reset before each one, or the entries of
    // the previous list would be written again under the next key.
    list = Json::Value::array();
    for (const auto& r : DiscardCardValues) list.push_back({{"CardType", RankName(r.CardType)}, {"Value", r.Value}});
    json["DiscardCardValues"] = list;
    list = Json::Value::array();
    for (const auto& r : DiscardPartOfMeldValues)
        list.push_back({{"MeldType", MeldTypeName(r.MeldType)}, {"CardCount", r.CardCount}, {"Value", r.Value}});
    json["DiscardPartOfMeldValues"] = list;
    list = Json::Value::array();
    for (const auto& r : DiscardCardSameFaceValues) list.push_back({{"NumberOfCards", r.NumberOfCards}, {"Value", r.Value}});
    json["DiscardCardSameFaceValues"] = list;
    list = Json::Value::array();
    for (const auto& r : DiscardCardSameSuitValues)
        list.push_back({{"CardsHigher", r.CardsHigher}, {"CardsLower", r.CardsLower}, {"Value", r.Value}});
    json["DiscardCardSameSuitValues"] = list;
    json["DiscardInsideCardValue"] = DiscardInsideCardValue;
    // Here leaving the key out is enough, since FromJson has no starting budget to fall back to.
    if (Search) json["Search"] = Search->ToJson();
    return json;
}

} // namespace CorvaneLab
