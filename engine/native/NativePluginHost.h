#pragma once
#include "engine/core/Component.h"
#include "engine/native/INativeScheduler.h"

namespace Engine {

// Runs a plug-in stand-in's delayed work as routines of this component, on the engine's clock, so a
// headless run's virtual clock skips straight to the next due step.
class NativePluginHost : public Component, public INativeScheduler {
public:
    void After(double seconds, std::function<void()> action) override;
};

} // namespace Engine
