#include "table/ScoreControl.h"

#include "engine/ui/Text.h"
#include "rules/GameContext.h"
#include "table/UIController.h"

namespace CorvaneLab {

void ScoreControl::UpdateRender() {
    const UIController* table = UIController::Instance();
    const GameContext* context = table ? table->Context() : nullptr;
    const bool hasGame = context && context->GameSave();
    const int player = hasGame ? context->PlayerScore() : 0;
    const int opponent = hasGame ? context->OpponentScore() : 0;
    if (PlayerScoreText) PlayerScoreText->SetText(std::to_string(player));
    if (OpponentScoreText) OpponentScoreText->SetText(std::to_string(opponent));
}

} // namespace CorvaneLab
