/*
 * Dispatches calls by name after comparing the argument kinds with those declared in Add. The
 * mutex guards just the set of reported warnings, so registration must be finished before calls
 * come from other threads.
 */
#include "engine/native/NativeMethodTable.h"

#include <utility>

#include "engine/platform/Log.h"

namespace Engine {

void NativeMethodTable::Add(const std::string& method, std::vector<NativeKind> kinds, Handler handler) {
    // Adding a name again replaces its earlier entry.
    _methods[method] = Entry{std::move(kinds), std::move(handler)};
}

std::optional<std::string> NativeMethodTable::Invoke(const std::string& method, const NativeArguments& arguments) {
    auto it = _methods.find(method);
    if (it == _methods.end()) {
        WarnOnce("?" + method, "Native plug-in has no method '" + method + "'; the call is ignored");
        return std::nullopt;
    }
    const Entry& entry = it->second;
    bool fits = entry.Kinds.size() == arguments.size();
    // A size mismatch stops the loop before its first step, which keeps entry.Kinds[i] in range.
    for (std::size_t i = 0; fits && i < arguments.size(); ++i) fits = KindOf(arguments[i]) == entry.Kinds[i];
    if (!fits) {
        const std::string given = DescribeKinds(arguments);
        WarnOnce(method + given, "Native method '" + method + "' takes " + DescribeKinds(entry.Kinds) + ", not " +
                                     given + "; the call is ignored");
        return std::nullopt;
    }
    // An entry with an empty handler gives no answer instead of throwing.
    return entry.Call ? entry.Call(arguments) : std::nullopt;
}

void NativeMethodTable::WarnOnce(const std::string& key, const std::string& message) {
    {
        std::lock_guard lock(_reportedMutex);
        if (!_reported.insert(key).second) return;
    }
    Log::Warning(message);
}

} // namespace Engine
