#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Text;
}

namespace CorvaneLab {

struct TableContext;

// The running game score on the table, and the score that wins the game.
class ScoreControl : public Engine::Component {
public:
    explicit ScoreControl(const TableContext& table) : _table(table) {}

    Engine::Text* PlayerScoreText = nullptr;
    Engine::Text* OpponentScoreText = nullptr;
    Engine::Text* WinningScoreText = nullptr;

    // Plain numbers from the current record; zeros (and no winning score) without a game.
    void UpdateRender();

private:
    const TableContext& _table;
};

} // namespace CorvaneLab
