#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// A boxed argument of a call to the native plug-in: the kinds a Java method of the plug-in takes.
using NativeValue = std::variant<int, float, bool, std::string>;
using NativeArguments = std::vector<NativeValue>;

enum class NativeKind : int { Int = 0, Float = 1, Bool = 2, String = 3 };

constexpr NativeKind KindOf(const NativeValue& value) { return static_cast<NativeKind>(value.index()); }
std::string_view NativeKindName(NativeKind kind);
// "(int, string)": the kinds of a list of arguments, for messages.
std::string DescribeKinds(const std::vector<NativeKind>& kinds);
std::string DescribeKinds(const NativeArguments& arguments);

} // namespace Engine
