#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Text;
}

namespace CorvaneLab {

// The running game score on the table, and the score that wins the game.
class ScoreControl : public Engine::Component {
public:
    Engine::Text* PlayerScoreText = nullptr;
    Engine::Text* OpponentScoreText = nullptr;
    Engine::Text* WinningScoreText = nullptr;

    // Plain numbers from the current record; zeros (and no winning score) without a game.
    void UpdateRender();
};

} // namespace CorvaneLab
