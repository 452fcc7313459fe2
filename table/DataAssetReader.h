#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/JsonRecord.h"
#include "engine/core/Math.h"
#include "rules/ActionNames.h"
#include "table/GradientInfo.h"

namespace CorvaneLab {

// Reads the members of one data-asset object over defaults. A missing or malformed member is logged
// with the asset's name and leaves the field as it was, so a damaged asset still gives a usable table.
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with channels 0..1.
class DataAssetReader {
public:
    DataAssetReader(std::string assetName, const Json::Value& json);

    bool IsObject() const { return _json.is_object(); }
    const std::string& AssetName() const { return _assetName; }
    // The object itself, for maps keyed by name.
    const Json::Value& Value() const { return _json; }

    // Numbers below `minimum` are refused (durations and counts cannot be negative).
    void Read(const char* name, float& field, std::optional<float> minimum = std::nullopt) const;
    void Read(const char* name, std::int32_t& field, std::optional<std::int32_t> minimum = std::nullopt) const;
    void Read(const char* name, bool& field) const;
    void Read(const char* name, Engine::Color& field) const;
    void Read(const char* name, GradientInfo& field) const;
    void Read(const char* name, std::optional<GradientInfo>& field) const;
    void Read(const char* name, ActionNames& field) const { TryRead(name, field); }
    // Whether the member was present and valid (the key of a list item must be).
    bool TryRead(const char* name, ActionNames& field) const;
    bool TryRead(const char* name, std::int32_t& field) const;

    // A list whose items are read one by one; a malformed item is logged and skipped, the rest kept.
    template <class T>
    void ReadList(const char* name, std::vector<T>& field,
                  const std::function<bool(const DataAssetReader& item, T& out)>& readItem) const {
        const Json::Value* list = Member(name, "an array");
        if (list == nullptr) return;
        if (!list->is_array()) {
            Malformed(name, "expected an array");
            return;
        }
        std::vector<T> items;
        for (std::size_t i = 0; i < list->size(); ++i) {
            DataAssetReader item(_assetName + "." + name + "[" + std::to_string(i) + "]", (*list)[i]);
            T value{};
            if (!item.IsObject() || !readItem(item, value)) {
                Malformed(name, "item " + std::to_string(i) + " skipped");
                continue;
            }
            items.push_back(value);
        }
        field = std::move(items);
    }

    // Whether the member is present (for optional records such as an appearance).
    bool Has(const char* name) const { return _json.is_object() && _json.contains(name); }
    // The member as its own reader (an empty object when missing).
    DataAssetReader Child(const char* name) const;

    static std::optional<Engine::Color> ParseColor(const Json::Value& json);
    static std::optional<GradientInfo> ParseGradient(const Json::Value& json);
    static std::optional<ActionNames> ParseActionName(const Json::Value& json);

    // Reads and parses an asset file; none (after a warning) when it is missing or not JSON.
    static std::optional<Json::Value> LoadFile(const std::filesystem::path& file, const std::string& assetName);

private:
    const Json::Value* Member(const char* name, const char* expected) const;
    void Malformed(const char* name, const std::string& reason) const;

    std::string _assetName;
    Json::Value _json;
};

} // namespace CorvaneLab
