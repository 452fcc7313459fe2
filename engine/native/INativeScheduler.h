#pragma once
#include <functional>

namespace Engine {

// Delayed work for a native plug-in stand-in, on the main thread and the engine's clock (virtual in
// tests and headless runs).
class INativeScheduler {
public:
    virtual ~INativeScheduler() = default;
    virtual void After(double seconds, std::function<void()> action) = 0;
};

} // namespace Engine
