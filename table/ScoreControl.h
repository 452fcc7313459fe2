#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Text;
}

namespace CorvaneLab {

// The running game score on the table.
class ScoreControl : public Engine::Component {
public:
    Engine::Text* PlayerScoreText = nullptr;
    Engine::Text* OpponentScoreText = nullptr;

    void UpdateRender();
};

} // namespace CorvaneLab
