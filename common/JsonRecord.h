#pragma once
// JSON of stored records: compact ordered_json objects whose member names are the field names, in
// declaration order. Reading is strict about types (a present member of the wrong type, or an integer
// out of the field's range, is an error) and lenient about absence (a missing member keeps the field's
// default), so records written by an older build still load.
//
//   struct TierStatistics { int TierId = 0; int GamesWon = 0; std::vector<int> Scores; };
//   GIN_JSON_RECORD(TierStatistics, TierId, GamesWon, Scores)      // at namespace scope
//
//   class Profile { ... private: GIN_JSON_RECORD_FRIEND(Profile, _name, _points) };  // private fields
//
// Custom mappings write their own to_json/from_json with Json::Write and Json::Read.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace CorvaneLab::Json {

using Value = nlohmann::ordered_json;

// A value that does not fit its field; the message names the member.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T> Value ToValue(const T& value);
template <class T> void FromValue(const Value& json, T& out);

template <class T>
Value ToValue(const T& value) {
    if constexpr (std::is_same_v<T, Value>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Value(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Value(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Value(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        // JSON has no NaN or infinity; refusing here keeps an unreadable record out of the store.
        if (!std::isfinite(value)) throw RecordError("not a finite number");
        if constexpr (std::is_same_v<T, float>) {
            // Through the float's shortest text, so 0.1f is written as 0.1 and still reads back exactly.
            char text[32];
            const auto written = std::to_chars(text, text + sizeof text, value);
            double wide = static_cast<double>(value);
            std::from_chars(text, written.ptr, wide);
            return Value(wide);
        } else {
            return Value(static_cast<double>(value));
        }
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
        return Value(std::string(value));
    } else if constexpr (IsVector<T>::value) {
        Value array = Value::array();
        for (const auto& item : value) array.push_back(ToValue(item));
        return array;
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToValue(*value) : Value(nullptr);
    } else {
        Value json;
        to_json(json, value);  // the record's own (ADL), e.g. from GIN_JSON_RECORD
        return json;
    }
}

namespace Detail {
inline const char* TypeName(const Value& json) { return json.type_name(); }

template <class T>
T ReadInteger(const Value& json) {
    if (!json.is_number_integer()) throw RecordError(std::string("expected an integer, found ") + TypeName(json));
    if (json.is_number_unsigned()) {
        const auto v = json.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            throw RecordError("integer " + std::to_string(v) + " out of range");
        return static_cast<T>(v);
    }
    const auto v = json.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
        if (v < 0) throw RecordError("integer " + std::to_string(v) + " out of range");
        if (static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            throw RecordError("integer " + std::to_string(v) + " out of range");
    } else {
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            throw RecordError("integer " + std::to_string(v) + " out of range");
    }
    return static_cast<T>(v);
}
} // namespace Detail

template <class T>
void FromValue(const Value& json, T& out) {
    if constexpr (std::is_same_v<T, Value>) {
        out = json;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) throw RecordError(std::string("expected a boolean, found ") + json.type_name());
        out = json.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(Detail::ReadInteger<std::underlying_type_t<T>>(json));
    } else if constexpr (std::is_integral_v<T>) {
        out = Detail::ReadInteger<T>(json);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) throw RecordError(std::string("expected a number, found ") + json.type_name());
        const double v = json.get<double>();
        if (std::is_same_v<T, float> && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
            throw RecordError("number out of range");
        out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) throw RecordError(std::string("expected a string, found ") + json.type_name());
        out = json.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) throw RecordError(std::string("expected an array, found ") + json.type_name());
        T items;
        items.reserve(json.size());
        std::size_t index = 0;
        for (const auto& element : json) {
            typename T::value_type item{};
            try {
                FromValue(element, item);
            } catch (const RecordError& e) {
                throw RecordError("[" + std::to_string(index) + "]: " + e.what());
            }
            items.push_back(std::move(item));
            ++index;
        }
        out = std::move(items);
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
        } else {
            typename T::value_type item{};
            FromValue(json, item);
            out = std::move(item);
        }
    } else {
        if (!json.is_object()) throw RecordError(std::string("expected an object, found ") + json.type_name());
        from_json(json, out);  // the record's own (ADL)
    }
}

// One member of a record being written.
template <class T>
void Write(Value& json, const char* name, const T& value) {
    try {
        json[name] = ToValue(value);
    } catch (const RecordError& e) {
        throw RecordError(std::string(name) + ": " + e.what());
    }
}

// One member of a record being read; absent members leave `out` as it is.
template <class T>
void Read(const Value& json, const char* name, T& out) {
    const auto it = json.find(name);
    if (it == json.end()) return;
    try {
        FromValue(*it, out);
    } catch (const RecordError& e) {
        throw RecordError(std::string(name) + ": " + e.what());
    }
}

// Parses stored text; none (with the reason) when it is not JSON.
inline std::optional<Value> Parse(const std::string& text, std::string* reason = nullptr) {
    Value json = Value::parse(text, nullptr, false);
    if (json.is_discarded()) {
        if (reason) *reason = "not valid JSON";
        return std::nullopt;
    }
    return json;
}

} // namespace CorvaneLab::Json

#define GIN_JSON_WRITE_FIELD(field) ::CorvaneLab::Json::Write(gin_json_j, #field, gin_json_v.field);
#define GIN_JSON_READ_FIELD(field) ::CorvaneLab::Json::Read(gin_json_j, #field, gin_json_v.field);

// to_json/from_json for a record whose listed public fields are its stored fields. Use at the
// record's namespace scope.
#define GIN_JSON_RECORD(Type, ...)                                                                   \
    inline void to_json(::CorvaneLab::Json::Value& gin_json_j, const Type& gin_json_v) {             \
        gin_json_j = ::CorvaneLab::Json::Value::object();                                            \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GIN_JSON_WRITE_FIELD, __VA_ARGS__))                 \
    }                                                                                                \
    inline void from_json(const ::CorvaneLab::Json::Value& gin_json_j, Type& gin_json_v) {           \
        if (!gin_json_j.is_object())                                                                 \
            throw ::CorvaneLab::Json::RecordError(std::string("expected an object, found ") +        \
                                                  gin_json_j.type_name());                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GIN_JSON_READ_FIELD, __VA_ARGS__))                  \
    }

// The same inside the class, for records with private stored fields.
#define GIN_JSON_RECORD_FRIEND(Type, ...)                                                            \
    friend void to_json(::CorvaneLab::Json::Value& gin_json_j, const Type& gin_json_v) {             \
        gin_json_j = ::CorvaneLab::Json::Value::object();                                            \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GIN_JSON_WRITE_FIELD, __VA_ARGS__))                 \
    }                                                                                                \
    friend void from_json(const ::CorvaneLab::Json::Value& gin_json_j, Type& gin_json_v) {           \
        if (!gin_json_j.is_object())                                                                 \
            throw ::CorvaneLab::Json::RecordError(std::string("expected an object, found ") +        \
                                                  gin_json_j.type_name());                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GIN_JSON_READ_FIELD, __VA_ARGS__))                  \
    }
