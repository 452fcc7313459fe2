#include "table/TableGame.h"

#include "rules/GameSettings.h"

namespace CorvaneLab {

const GameSettings& TableGame::Settings() const {
    return _bindings.Settings ? *_bindings.Settings : GameSettings::Active();
}
IGameFlowState& TableGame::FlowState() const { return _bindings.Flow ? *_bindings.Flow : IGameFlowState::None(); }
ITriggerSink& TableGame::Triggers() const { return _bindings.Triggers ? *_bindings.Triggers : ITriggerSink::None(); }
ITableServices& TableGame::Services() const {
    return _bindings.Services ? *_bindings.Services : ITableServices::Defaults();
}

} // namespace CorvaneLab
