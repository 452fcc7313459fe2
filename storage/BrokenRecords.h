#pragma once
#include <string>

#include "storage/IGameStorage.h"

namespace CorvaneLab {

// Stored text that cannot be used is kept under "<key>.broken" before it is overwritten, so that a
// fault can be looked at later and nothing the player had is lost silently.
class BrokenRecords {
public:
    static constexpr const char* Suffix = ".broken";

    static std::string BrokenKey(const std::string& key) { return key + Suffix; }
    // Copies the text stored under `key` (if any) to BrokenKey(key) and logs where it went.
    static void KeepAside(IGameStorage& storage, const std::string& key, const std::string& reason);
};

} // namespace CorvaneLab
