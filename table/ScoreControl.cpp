#include "table/ScoreControl.h"

#include <string>

#include "engine/ui/Text.h"
#include "rules/GameSave.h"
#include "rules/GameSettings.h"
#include "table/GamePopupContext.h"

namespace CorvaneLab {

void ScoreControl::UpdateRender() {
    const GameSave* save = GamePopupContext::Save();
    const GameSettings& settings = GamePopupContext::Settings();
    if (PlayerScoreText) PlayerScoreText->SetText(std::to_string(save ? save->PlayerScore(settings) : 0));
    if (OpponentScoreText) OpponentScoreText->SetText(std::to_string(save ? save->OpponentScore(settings) : 0));
    if (WinningScoreText) WinningScoreText->SetText(save ? std::to_string(save->WinningScore) : std::string());
}

} // namespace CorvaneLab
