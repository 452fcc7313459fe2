#pragma once
#include <any>

#include "common/StateTrigger.h"

namespace CorvaneLab {

// A trigger's parameter: nothing, a Card (discard), a CardItem* (take), or NewGameOptions.
using TriggerParameter = std::any;

// The one way the table's input reaches the game flow. The game controller implements it; tests
// record what the table sent. The default drops everything, so an unbound table is inert.
class ITriggerSink {
public:
    virtual ~ITriggerSink() = default;
    virtual void Trigger(StateTrigger /*trigger*/, TriggerParameter /*parameter*/ = {}) {}

    static ITriggerSink& None() {
        static ITriggerSink instance;
        return instance;
    }
};

} // namespace CorvaneLab
