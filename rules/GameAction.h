#pragma once
#include <optional>
#include <string>

#include "rules/ActionNames.h"
#include "rules/Card.h"

namespace CorvaneLab {

// A move chosen by the computer player or scripted by the tutorial, carried out by the game flow.
// Parameter: the card to discard for Discard, the upcard for TakeDiscard, absent otherwise.
class GameAction {
public:
    ActionNames Id = ActionNames::Pass;
    std::optional<Card> Parameter;

    GameAction() = default;
    explicit GameAction(ActionNames id) : Id(id) {}
    GameAction(ActionNames id, Card parameter) : Id(id), Parameter(parameter) {}

    bool operator==(const GameAction& other) const = default;

    // "Discard 7♣", "Pass": for logs and test messages.
    std::string ToString() const {
        std::string text(ActionNamesName(Id));
        if (Parameter) text += " " + Parameter->ToString();
        return text;
    }
};

} // namespace CorvaneLab
