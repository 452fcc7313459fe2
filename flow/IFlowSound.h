#pragma once
#include "common/Sfx.h"

namespace CorvaneLab {

// The sounds the game states play.
class IFlowSound {
public:
    virtual ~IFlowSound() = default;

    virtual void PlaySound(Sfx sfx) = 0;
};

} // namespace CorvaneLab
