#pragma once

namespace Engine {

// Anything a routine can wait for by polling: running tweens, other routines' handles.
class IWaitable {
public:
    virtual ~IWaitable() = default;
    virtual bool IsWaitOver() const = 0;
};

} // namespace Engine
