#pragma once
#include "engine/routine/Routine.h"

namespace CorvaneLab {

// The table at the launch and the end of a round: laid out, dealt, scored and cleared.
class IFlowTableRound {
public:
    virtual ~IFlowTableRound() = default;

    virtual void ResetTable() = 0;
    virtual void SetStockPileVisible(bool visible) = 0;
    virtual void ShowRoundInfo(bool multiplayer) = 0;
    virtual void SpawnHowToPlayCards() = 0;
    // A resumed game: piles and hands laid out as the record says, without the deal.
    virtual void LayOutResumedGame() = 0;
    // Shows both piles and plays the deal of the round.
    virtual Engine::Routine AnimateRoundStart() = 0;
    virtual void UpdateScore() = 0;
    virtual void ClearTable() = 0;
};

} // namespace CorvaneLab
