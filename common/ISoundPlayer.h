#pragma once
#include "common/Sfx.h"

namespace CorvaneLab {

// Plays one of the game's sounds, for the views that make them (popups, taps on online play's
// controls). Whoever is handed none makes no sound.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void PlaySound(Sfx sfx) = 0;
};

} // namespace CorvaneLab
