#include "engine/platform/StoredEntry.h"

#include <limits>

namespace Engine {

StoredEntry::Reading StoredEntry::ReadableAs() const {
    switch (Kind) {
    case IntKind:
        if (const auto* value = std::get_if<std::int64_t>(&Content))
            if (*value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max()) return Reading::Int;
        return Reading::None;
    case FloatKind:
        return std::holds_alternative<double>(Content) || std::holds_alternative<std::int64_t>(Content) ? Reading::Float
                                                                                                        : Reading::None;
    case StringKind: return std::holds_alternative<std::string>(Content) ? Reading::String : Reading::None;
    default: return Reading::None;
    }
}

std::string StoredEntry::Describe() const {
    if (std::holds_alternative<std::monostate>(Content)) return "no value (null)";
    if (std::holds_alternative<Blob>(Content)) return "a blob";
    std::string kind;
    switch (Kind) {
    case IntKind: kind = "an integer"; break;
    case FloatKind: kind = "a real number"; break;
    case StringKind: kind = "text"; break;
    default: return "a value of unknown kind " + std::to_string(Kind);
    }
    if (ReadableAs() != Reading::None) return kind;
    if (Kind == IntKind && std::holds_alternative<std::int64_t>(Content))
        return std::to_string(std::get<std::int64_t>(Content)) + ", outside the range of an integer,";
    return kind + " in a value of another type";
}

} // namespace Engine
