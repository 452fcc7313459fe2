#pragma once
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace CorvaneLab::EnumNames {

// Look-ups in a table of an enumeration's values and their stored names (the names stay stable when
// values are added, which numbers would not).
template <class Enum>
using Table = std::vector<std::pair<Enum, std::string_view>>;

template <class Enum>
std::string_view NameOf(const Table<Enum>& names, Enum value) {
    const auto it = std::find_if(names.begin(), names.end(), [value](const auto& entry) { return entry.first == value; });
    return it == names.end() ? std::string_view{} : it->second;
}

template <class Enum>
std::optional<Enum> Parse(const Table<Enum>& names, std::string_view name) {
    const auto it = std::find_if(names.begin(), names.end(), [name](const auto& entry) { return entry.second == name; });
    if (it == names.end()) return std::nullopt;
    return it->first;
}

template <class Enum>
std::vector<Enum> Values(const Table<Enum>& names) {
    std::vector<Enum> values;
    for (const auto& entry : names) values.push_back(entry.first);
    return values;
}

} // namespace CorvaneLab::EnumNames
