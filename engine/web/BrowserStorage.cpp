#include "engine/web/BrowserStorage.h"

#include <cstdint>
#include <cstdlib>

#include <emscripten.h>

namespace Engine {
namespace {
std::function<void(const std::string&)>& FailureHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}
} // namespace

bool BrowserStorage::Persist() {
    return EM_ASM_INT({ return Module.ginPersist ? Module.ginPersist() : 1; }) != 0;
}

void BrowserStorage::SetFailureHandler(std::function<void(const std::string& why)> handler) {
    FailureHandler() = std::move(handler);
}

std::optional<std::string> BrowserStorage::LoadFailure() {
    char* text = reinterpret_cast<char*>(static_cast<std::intptr_t>(EM_ASM_INT({
        const why = Module.ginStorageLoadError;
        if (!why) return 0;
        const size = lengthBytesUTF8(why) + 1;
        const ptr = _malloc(size);
        stringToUTF8(why, ptr, size);
        return ptr;
    })));
    if (!text) return std::nullopt;
    std::string why(text);
    std::free(text);
    return why;
}

} // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void gin_storage_failed(const char* why) {
    if (auto& handler = Engine::FailureHandler()) handler(why ? why : "");
}
