/*
 * Fills the scoreboard on each showing from the current game record. The rows form a pool that
 * only grows, where index i holds round i + 1: a showing reuses the rows it has, adds those it
 * lacks and hides the rest.
 */
#include "table/ScoreboardPopup.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rules/GameSave.h"
#include "rules/GameSettings.h"
#include "table/GamePopupContext.h"
#include "table/RoundScoreItem.h"

namespace CorvaneLab {

void ScoreboardPopup::OnShowing(const PopupData& /*inData*/) {
    const GameSave* save = GamePopupContext::Save();
    const GameSettings& settings = GamePopupContext::Settings();
    // Without a record this is 0, so no row is filled, the pooled rows are hidden and both totals
    // read 0.
    const int rounds = save ? static_cast<int>(save->RoundScores.size()) : 0;
    for (int round = 1; round <= rounds; ++round) {
        const std::size_t index = static_cast<std::size_t>(round) - 1;
        if (index >= _roundScoreItems.size()) {
            // A row that cannot be made ends the loop, which keeps the pool free of nulls and of
            // gaps in the round order; the totals are still written.
            if (RoundScoreItemTemplate == nullptr || RoundScoreItemsContainer == nullptr) break;
            Engine::Object* row =
                GetScene()->Instantiate(*RoundScoreItemTemplate, RoundScoreItemsContainer->GetObject());
            RoundScoreItem* item = row ? row->GetComponent<RoundScoreItem>() : nullptr;
            if (item == nullptr) break;
            _roundScoreItems.push_back(item);
        }
        RoundScoreItem* item = _roundScoreItems[index];
        // A reused row may have been hidden by a showing with fewer rounds.
        item->GetObject()->SetActive(true);
        item->UpdateRender(round);
    }
    // With 5 pooled rows and 3 rounds, indexes 3 and 4 are hidden.
    for (std::size_t i = static_cast<std::size_t>(rounds); i < _roundScoreItems.size(); ++i)
        _roundScoreItems[i]->GetObject()->SetActive(false);
    if (YourTotalScoreText) YourTotalScoreText->SetText(std::to_string(save ? save->PlayerScore(settings) : 0));
    if (OpponentTotalScoreText)
        OpponentTotalScoreText->SetText(std::to_string(save ? save->OpponentScore(settings) : 0));
}

void ScoreboardPopup::OnBackgroundClicked() { OnClose(); }

void ScoreboardPopup::OnClose() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    Hide();
}

} // namespace CorvaneLab
