#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/IGameFlowState.h"
#include "rules/GameComputer.h"
#include "rules/GameContext.h"
#include "rules/GameManager.h"
#include "rules/GameSettings.h"
#include "rules/MeldCalculator.h"
#include "rules/PredefinedCardSet.h"
#include "table/ITriggerSink.h"

namespace CorvaneLab {

class UIController;

// A game without the game flow, for tools and tests that drive the table directly: the rules engine
// over an unsaved record, a state id the test sets, and a sink that records every trigger the table
// sends.
class TableHarness : public ITriggerSink, public IGameFlowState {
public:
    struct SentTrigger {
        StateTrigger Trigger;
        TriggerParameter Parameter;
    };

    TableHarness();
    ~TableHarness() override;

    // A new single-player record and a round dealt from `cards` (gaps filled at random), processed.
    void DealRound(const PredefinedCardSet& cards, int dealerIndex);
    void BindTo(UIController& table);

    void Trigger(StateTrigger trigger, TriggerParameter parameter = {}) override;
    std::optional<StateNames> CurrentStateId() const override { return State; }

    std::optional<StateNames> State;
    std::vector<SentTrigger> Sent;

    MeldCalculator Calculator;
    GameSettings Settings;
    GameContext Context;
    std::unique_ptr<GameManager> Manager;
    std::unique_ptr<GameComputer> Computer;
};

} // namespace CorvaneLab
