#pragma once
#include <cstdint>

#include "rules/GameContext.h"

namespace CorvaneLab {

// Holds the context's Busy flag while an action of the player is carried out: set when the scope
// begins, cleared when it ends, which a routine also does when it is stopped at a wait, so a stopped
// animation cannot leave the table refusing input. A scope that was overtaken by a newer one leaves
// the flag to that one.
class BusyScope {
public:
    explicit BusyScope(GameContext& context) : _context(&context), _holder(++context.BusyHolder) {
        context.Busy = true;
    }
    ~BusyScope() { End(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    // Ends the scope before it goes out of sight (before the next action may start).
    void End() {
        if (_context != nullptr && _context->BusyHolder == _holder) _context->Busy = false;
        _context = nullptr;
    }

    // Hands the flag on set, for the next turn to clear when it begins: the table stays busy from
    // the player's last action of a turn through the other side's turn.
    void HandOver() { _context = nullptr; }

private:
    GameContext* _context;
    std::uint64_t _holder;
};

} // namespace CorvaneLab
