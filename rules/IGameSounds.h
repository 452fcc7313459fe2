#pragma once
#include "common/Sfx.h"

namespace CorvaneLab {

// Seam to the sound player for the calls the rules engine makes (pass, knock, gin, big gin).
// This base is silent.
class IGameSounds {
public:
    virtual ~IGameSounds() = default;
    virtual void PlaySound(Sfx /*sfx*/) {}

    static IGameSounds& Silent() {
        static IGameSounds instance;
        return instance;
    }
};

} // namespace CorvaneLab
