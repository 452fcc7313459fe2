#pragma once
#include <optional>

#include "common/StateNames.h"

namespace CorvaneLab {

// Seam to the game flow: the id of its current state, saved as the state to resume in when a save
// names none. This base has no state machine (saves then need an explicit state).
class IGameFlowState {
public:
    virtual ~IGameFlowState() = default;
    virtual std::optional<StateNames> CurrentStateId() const { return std::nullopt; }

    static IGameFlowState& None() {
        static IGameFlowState instance;
        return instance;
    }
};

} // namespace CorvaneLab
