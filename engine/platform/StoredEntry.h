#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

// One entry of the preference store exactly as it is kept: its kind number and its value, also when no
// Get can read it (no value, a blob, a number too big for an int, a kind no version of the game
// writes). Moving a broken value aside copies it whole.
struct StoredEntry {
    // The kind numbers the store writes.
    static constexpr int IntKind = 0;
    static constexpr int FloatKind = 1;
    static constexpr int StringKind = 2;

    struct Blob {
        std::string Bytes;
        bool operator==(const Blob&) const = default;
    };
    using Value = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

    // Which typed Get reads an entry.
    enum class Reading { Int, Float, String, None };

    int Kind = IntKind;
    Value Content;

    static StoredEntry OfInt(int value) { return {IntKind, std::int64_t{value}}; }
    static StoredEntry OfFloat(float value) { return {FloatKind, static_cast<double>(value)}; }
    static StoredEntry OfString(std::string value) { return {StringKind, std::move(value)}; }

    // The Get that reads this entry: GetInt for an int that fits 32 bits, GetFloat for a real (or a
    // whole number) of the float kind, GetString for text; None when no Get does.
    Reading ReadableAs() const;
    // "an integer", "text", "no value (null)", "a blob", "a value of unknown kind 9" ...
    std::string Describe() const;

    bool operator==(const StoredEntry&) const = default;
};

} // namespace Engine
