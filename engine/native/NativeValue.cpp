/*
 * Names argument kinds for messages: boxed values are first reduced to their kinds, which are then
 * joined into one bracketed text.
 */
#include "engine/native/NativeValue.h"

namespace Engine {

std::string_view NativeKindName(NativeKind kind) {
    switch (kind) {
    case NativeKind::Int: return "int";
    case NativeKind::Float: return "float";
    case NativeKind::Bool: return "bool";
    case NativeKind::String: return "string";
    }
    // Reached only by a value outside the four enumerators, which a cast from an integer can
    // produce.
    return "?";
}

std::string DescribeKinds(const std::vector<NativeKind>& kinds) {
    // An empty list gives "()".
    std::string text = "(";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0) text += ", ";
        text += NativeKindName(kinds[i]);
    }
    return text + ")";
}

std::string DescribeKinds(const NativeArguments& arguments) {
    std::vector<NativeKind> kinds;
    kinds.reserve(arguments.size());
    for (const NativeValue& value : arguments) kinds.push_back(KindOf(value));
    return DescribeKinds(kinds);
}

} // namespace Engine
