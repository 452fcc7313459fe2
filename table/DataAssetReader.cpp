#include "table/DataAssetReader.h"

#include <fstream>
#include <sstream>

#include "common/CommonLogger.h"

namespace CorvaneLab {

namespace {

// Both letter cases are accepted; any other character gives no value.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Needs two characters from the given position; ParseColor checks the length before calling. The
// text "80" is 8 * 16 + 0 = 128, which gives about 0.502.
std::optional<float> HexByte(const std::string& text, std::size_t at) {
    const auto hi = HexDigit(text[at]);
    const auto lo = HexDigit(text[at + 1]);
    if (!hi || !lo) return std::nullopt;
    return static_cast<float>(*hi * 16 + *lo) / 255.0f;
}

} // namespace

DataAssetReader::DataAssetReader(std::string assetName, const Json::Value& json)
    : _assetName(std::move(assetName)), _json(json) {}

// Null tells the caller to keep its default. A missing entry is logged here, so callers just
// return; a reader over something that is not an object stays silent. An entry that is present but
// holds null is still returned, and the caller's own check decides on it.
const Json::Value* DataAssetReader::Member(const char* name, const char* /*expected*/) const {
    if (!_json.is_object()) return nullptr;
    const auto it = _json.find(name);
    if (it == _json.end()) {
        CommonLogger::LogWarn("{0}: entry {1} is missing, using the default", _assetName, name);
        return nullptr;
    }
    return &*it;
}

void DataAssetReader::Malformed(const char* name, const std::string& reason) const {
    CommonLogger::LogWarn("{0}: entry {1} is malformed ({2}), using the default", _assetName, name, reason);
}

// The minimum itself is allowed: with a minimum of 0.5, 0.5 is stored while 0.4 is logged and
// dropped.
void DataAssetReader::Read(const char* name, float& field, std::optional<float> minimum) const {
    const Json::Value* member = Member(name, "a number");
    if (member == nullptr) return;
    try {
        // Converted into a copy, so that a throw or a value below the minimum leaves the field
        // untouched.
        float value = field;
        Json::FromValue(*member, value);
        if (minimum && value < *minimum) {
            Malformed(name, "below " + std::to_string(*minimum));
            return;
        }
        field = value;
    } catch (const std::exception& e) {
        Malformed(name, e.what());
    }
}

void DataAssetReader::Read(const char* name, std::int32_t& field, std::optional<std::int32_t> minimum) const {
    const Json::Value* member = Member(name, "an integer");
    if (member == nullptr) return;
    try {
        std::int32_t value = field;
        Json::FromValue(*member, value);
        if (minimum && value < *minimum) {
            Malformed(name, "below " + std::to_string(*minimum));
            return;
        }
        field = value;
    } catch (const std::exception& e) {
        Malformed(name, e.what());
    }
}

void DataAssetReader::Read(const char* name, bool& field) const {
    const Json::Value* member = Member(name, "a boolean");
    if (member == nullptr) return;
    // Tested by type, so 1 or "true" counts as malformed instead of being converted.
    if (!member->is_boolean()) {
        Malformed(name, std::string("expected a boolean, found ") + member->type_name());
        return;
    }
    field = member->get<bool>();
}

void DataAssetReader::Read(const char* name, Engine::Color& field) const {
    const Json::Value* member = Member(name, "a colour");
    if (member == nullptr) return;
    if (const auto color = ParseColor(*member)) {
        field = *color;
    } else {
        Malformed(name, "not a colour: " + member->dump());
    }
}

void DataAssetReader::Read(const char* name, GradientInfo& field) const {
    const Json::Value* member = Member(name, "a gradient");
    if (member == nullptr) return;
    if (const auto gradient = ParseGradient(*member)) {
        field = *gradient;
    } else {
        Malformed(name, "not a gradient: " + member->dump());
    }
}

// A missing or malformed entry keeps what the field held before; it does not empty the optional.
void DataAssetReader::Read(const char* name, std::optional<GradientInfo>& field) const {
    const Json::Value* member = Member(name, "a gradient");
    if (member == nullptr) return;
    if (const auto gradient = ParseGradient(*member)) {
        field = *gradient;
    } else {
        Malformed(name, "not a gradient: " + member->dump());
    }
}

// The result tells the caller whether the field was set, which a kept default alone would not
// show.
bool DataAssetReader::TryRead(const char* name, ActionNames& field) const {
    const Json::Value* member = Member(name, "an action");
    if (member == nullptr) return false;
    if (const auto action = ParseActionName(*member)) {
        field = *action;
        return true;
    }
    Malformed(name, "not an action: " + member->dump());
    return false;
}

bool DataAssetReader::TryRead(const char* name, std::int32_t& field) const {
    const Json::Value* member = Member(name, "an integer");
    if (member == nullptr) return false;
    try {
        std::int32_t value = field;
        Json::FromValue(*member, value);
        field = value;
        return true;
    } catch (const std::exception& e) {
        Malformed(name, e.what());
        return false;
    }
}

// A missing section gives a reader over an empty object, so its reads each warn and keep their
// defaults. The name grows with a dot: section Tip of asset Table is logged as Table.Tip.
DataAssetReader DataAssetReader::Child(const char* name) const {
    if (_json.is_object()) {
        const auto it = _json.find(name);
        if (it != _json.end()) return DataAssetReader(_assetName + "." + name, *it);
    }
    return DataAssetReader(_assetName + "." + name, Json::Value::object());
}

std::optional<Engine::Color> DataAssetReader::ParseColor(const Json::Value& json) {
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
        const auto r = HexByte(text, 1), g = HexByte(text, 3), b = HexByte(text, 5);
        if (!r || !g || !b) return std::nullopt;
        float a = 1.0f;
        if (text.size() == 9) {
            const auto alpha = HexByte(text, 7);
            if (!alpha) return std::nullopt;
            a = *alpha;
        }
        return Engine::Color{*r, *g, *b, a};
    }
    if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
        float channels[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (!json[i].is_number()) return std::nullopt;
            const double v = json[i].get<double>();
            if (!(v >= 0.0 && v <= 1.0)) return std::nullopt;
            channels[i] = static_cast<float>(v);
        }
        return Engine::Color{channels[0], channels[1], channels[2], channels[3]};
    }
    return std::nullopt;
}

// Both ends are required and one bad colour rejects the whole entry, so a gradient never mixes a
// colour from the data with a default.
std::optional<GradientInfo> DataAssetReader::ParseGradient(const Json::Value& json) {
    if (!json.is_object()) return std::nullopt;
    GradientInfo gradient;
    const auto start = json.find("StartColor");
    const auto end = json.find("EndColor");
    if (start == json.end() || end == json.end()) return std::nullopt;
    const auto startColor = ParseColor(*start);
    const auto endColor = ParseColor(*end);
    if (!startColor || !endColor) return std::nullopt;
    gradient.StartColor = *startColor;
    gradient.EndColor = *endColor;
    return gradient;
}

// Tries the values from 0 to Undercut against the entry, as a name or as a number, so an action
// numbered above Undercut would not be found. Names must match exactly, including case.
std::optional<ActionNames> DataAssetReader::ParseActionName(const Json::Value& json) {
    for (int value = 0; value <= static_cast<int>(ActionNames::Undercut); ++value) {
        const auto action = static_cast<ActionNames>(value);
        if (json.is_string() && json.get<std::string>() == ActionNamesName(action)) return action;
        if (json.is_number_integer() && json.get<std::int64_t>() == value) return action;
    }
    return std::nullopt;
}

// A file that cannot be opened, text that does not parse and a top level that is not an object
// each log their own reason and give no value. A returned value is therefore an object whose
// entries a reader can look up.
std::optional<Json::Value> DataAssetReader::LoadFile(const std::filesystem::path& file, const std::string& assetName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        CommonLogger::LogWarn("{0}: could not open {1}, using the defaults", assetName, file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string reason;
    auto json = Json::Parse(text.str(), &reason);
    if (!json) {
        CommonLogger::LogWarn("{0}: {1} is {2}, using the defaults", assetName, file.string(), reason);
        return std::nullopt;
    }
    if (!json->is_object()) {
        CommonLogger::LogWarn("{0}: {1} is not an object, using the defaults", assetName, file.string());
        return std::nullopt;
    }
    return json;
}

} // namespace CorvaneLab
