#pragma once
#include "common/Sfx.h"

namespace CorvaneLab {

// The sounds the table's controls play.
class ITableSound {
public:
    virtual ~ITableSound() = default;

    virtual void PlaySound(Sfx sfx) = 0;
};

} // namespace CorvaneLab
