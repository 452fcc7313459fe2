/*
 * Runs the table against the real rules engine with no game flow. DealRound prepares a record and
 * a round, BindTo hands the table pointers into this object, and Trigger just stores what the
 * table sends in Sent. The harness must therefore outlive the table's use of those pointers.
 */
#include "table/TableHarness.h"

#include "table/UIController.h"

namespace CorvaneLab {

TableHarness::TableHarness() {
    Manager = std::make_unique<GameManager>(Calculator, nullptr, Context, Settings);
    Computer = std::make_unique<GameComputer>(Context, Settings, Calculator);
}

TableHarness::~TableHarness() = default;

void TableHarness::DealRound(const PredefinedCardSet& cards, int dealerIndex) {
    Context.MultiplayerGame = false;
    Context.LocalGameProgress = Manager->CreateNewGameSave(false);
    GameSave& save = *Context.LocalGameProgress;
    save.RoundNumber += 1;
    save.RoundScores.emplace_back();
    Manager->ApplyPredefinedCardSet(cards);
    save.DealerIndex = dealerIndex;
    // The player who is not the dealer goes first: dealer 0 gives player 1, dealer 1 gives player
    // 0.
    save.CurrentPlayerIndex = (dealerIndex + 1) % 2;
    save.TurnNumber = 1;
    Manager->ProcessHands();
}

void TableHarness::BindTo(UIController& table) {
    TableBindings bindings;
    bindings.Context = &Context;
    bindings.Computer = Computer.get();
    bindings.Manager = Manager.get();
    bindings.Settings = &Settings;
    bindings.Flow = this;
    bindings.Triggers = this;
    table.Bind(bindings);
}

void TableHarness::Trigger(StateTrigger trigger, TriggerParameter parameter) {
    Sent.push_back({trigger, std::move(parameter)});
}

} // namespace CorvaneLab
