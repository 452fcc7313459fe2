#pragma once

namespace CorvaneLab {

// The loading screen's start of the platform and the first screen.
class IFlowStartup {
public:
    virtual ~IFlowStartup() = default;

    virtual void InitializePlatform() = 0;
    virtual void ShowGameScreen() = 0;
    virtual void SetMultiTouch(bool enabled) = 0;
};

} // namespace CorvaneLab
