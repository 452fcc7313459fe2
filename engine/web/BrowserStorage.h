#pragma once
#include <functional>
#include <optional>
#include <string>

namespace Engine {

// The data folder of the page (/data) lives in the browser's persistent storage (IndexedDB, through
// Emscripten's file system). The page loads it before the game starts; Persist copies what changed
// back, one copy at a time and the latest state last. A copy the browser refuses (storage full, or
// storage not allowed) is handed to the failure handler.
class BrowserStorage {
public:
    static constexpr const char* Folder = "/data";
    // False while the browser refuses the copies (the last one failed, or the storage could not be
    // read at start): what was just written is not stored.
    static bool Persist();
    static void SetFailureHandler(std::function<void(const std::string& why)> handler);
    // Why the stored data could not be read when the page loaded (none: it was, or there was none).
    static std::optional<std::string> LoadFailure();
};

} // namespace Engine
