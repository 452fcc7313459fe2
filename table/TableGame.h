#pragma once
#include "common/IGameFlowState.h"
#include "table/ITableServices.h"
#include "table/ITriggerSink.h"

namespace CorvaneLab {

class GameComputer;
class GameContext;
class GameManager;
class GameSettings;

// What the table reads and where its input goes; set by the composition root (or a test).
struct TableBindings {
    GameContext* Context = nullptr;
    const GameComputer* Computer = nullptr;
    GameManager* Manager = nullptr;
    const GameSettings* Settings = nullptr;
    IGameFlowState* Flow = nullptr;
    ITriggerSink* Triggers = nullptr;
    ITableServices* Services = nullptr;
};

// The game the table shows and the sinks of its input, as bound last. Before a game is bound the
// record reads none, the settings are the active ones, and input and service calls go to harmless
// defaults.
class TableGame {
public:
    void Bind(const TableBindings& bindings) { _bindings = bindings; }

    GameContext* Context() const { return _bindings.Context; }
    const GameComputer* Computer() const { return _bindings.Computer; }
    GameManager* Manager() const { return _bindings.Manager; }
    const GameSettings& Settings() const;
    IGameFlowState& FlowState() const;
    ITriggerSink& Triggers() const;
    // The services' roles; a table on its own answers with StandaloneTableServices.
    ITableSound& Sound() const { return Services(); }
    ITableSettings& PlayerSettings() const { return Services(); }
    ITableTutorial& Tutorial() const { return Services(); }
    ITableOnline& Online() const { return Services(); }
    ITableTexts& Texts() const { return Services(); }

private:
    ITableServices& Services() const;

    TableBindings _bindings;
};

} // namespace CorvaneLab
