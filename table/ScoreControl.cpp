#include "table/ScoreControl.h"

#include <string>

#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "rules/GameSave.h"
#include "rules/GameSettings.h"
#include "rules/GameContext.h"
#include "table/TableContext.h"
#include "table/TableGame.h"

namespace CorvaneLab {

void ScoreControl::UpdateRender() {
    const GameContext* context = _table.Game.Context();
    const GameSave* save = context ? context->GameSave() : nullptr;
    const GameSettings& settings = _table.Game.Settings();
    Engine::Localization& texts = _table.Texts;
    if (PlayerScoreText) PlayerScoreText->SetText(texts.FormatNumber(save ? save->PlayerScore(settings) : 0));
    if (OpponentScoreText) OpponentScoreText->SetText(texts.FormatNumber(save ? save->OpponentScore(settings) : 0));
    if (WinningScoreText) WinningScoreText->SetText(save ? texts.FormatNumber(save->WinningScore) : std::string());
}

} // namespace CorvaneLab
