#pragma once
#include "engine/tween/Sequence.h"

namespace CorvaneLab {

struct TableContext;

// The deal at a round's start on the table: a placeholder card slides out of the stock, the hands are
// dealt one card at a time, the upcard turns over and the player's hand is arranged into its melds
// (the timing is RoundStartTimeline's).
class RoundStartAnimator {
public:
    explicit RoundStartAnimator(const TableContext& table) : _table(table) {}

    // An empty sequence without a game.
    Engine::Sequence Animate() const;

private:
    const TableContext& _table;
};

} // namespace CorvaneLab
