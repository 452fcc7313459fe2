#pragma once
#include "flow/StateBase.h"

namespace CorvaneLab {

// Runs once per start: the platform bridge, the main scene and the game screen, then the launch.
class LoadingScreenState : public StateBase {
public:
    static constexpr const char* MainSceneName = "main";

    StateNames Id() const override { return StateNames::LoadingScreen; }
    Engine::Routine OnEntry() override;
    bool CanGivePenaltyForMultiplayerAfk() const override { return false; }
};

} // namespace CorvaneLab
