/*
 * Writes the running scores of the current game record into the table's texts, skipping a text
 * that is not set.
 */
#include "table/ScoreControl.h"

#include <string>

#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "rules/GameSave.h"
#include "rules/GameSettings.h"
#include "table/GamePopupContext.h"

namespace CorvaneLab {

// Keeps nothing between calls, so it has to be called again after the record's scores change.
void ScoreControl::UpdateRender() {
    const GameSave* save = GamePopupContext::Save();
    const GameSettings& settings = GamePopupContext::Settings();
    if (PlayerScoreText) PlayerScoreText->SetText(Engine::Localization::Instance().FormatNumber(save ? save->PlayerScore(settings) : 0));
    if (OpponentScoreText) OpponentScoreText->SetText(Engine::Localization::Instance().FormatNumber(save ? save->OpponentScore(settings) : 0));
    if (WinningScoreText) WinningScoreText->SetText(save ? Engine::Localization::Instance().FormatNumber(save->WinningScore) : std::string());
}

} // namespace CorvaneLab
