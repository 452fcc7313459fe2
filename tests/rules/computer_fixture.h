#pragma once
// The rules table of tests/rules with the legal-move checks on top.
#include "rules/GameComputer.h"
#include "rules/game_fixture.h"

namespace CorvaneLab::GameTest {

class CheckedTable : public Table {
public:
    GameComputer Computer{Context, Settings, Calculator};

    std::vector<ActionNames> ActionIds() const {
        std::vector<ActionNames> ids;
        for (const GameAction& action : Computer.GetAvailableActions()) ids.push_back(action.Id);
        return ids;
    }
};

} // namespace CorvaneLab::GameTest
