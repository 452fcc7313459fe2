#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/native/INativePlugin.h"

namespace Engine {

// A plug-in's methods by name with the argument kinds each takes. A call with an unknown name or
// arguments of other kinds is logged once (per name and kinds) and ignored, so a wrong call from the
// game never reaches a handler and never floods the log.
class NativeMethodTable {
public:
    using Handler = std::function<std::optional<std::string>(const NativeArguments&)>;

    void Add(const std::string& method, std::vector<NativeKind> kinds, Handler handler);
    bool Has(const std::string& method) const { return _methods.count(method) > 0; }
    std::optional<std::string> Invoke(const std::string& method, const NativeArguments& arguments);

private:
    struct Entry {
        std::vector<NativeKind> Kinds;
        Handler Call;
    };
    void WarnOnce(const std::string& key, const std::string& message);

    std::map<std::string, Entry> _methods;
    std::mutex _reportedMutex;
    std::set<std::string> _reported;
};

// Argument readers for handlers; the table has checked the kinds already.
inline int IntArg(const NativeArguments& a, std::size_t i) { return std::get<int>(a.at(i)); }
inline float FloatArg(const NativeArguments& a, std::size_t i) { return std::get<float>(a.at(i)); }
inline bool BoolArg(const NativeArguments& a, std::size_t i) { return std::get<bool>(a.at(i)); }
inline const std::string& StringArg(const NativeArguments& a, std::size_t i) { return std::get<std::string>(a.at(i)); }

} // namespace Engine
