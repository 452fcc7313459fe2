#include "table/RoundScoreItem.h"

#include <string>

#include "engine/text/Localization.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "rules/GameSave.h"
#include "rules/GameSettings.h"
#include "rules/RoundScore.h"
#include "table/GamePopupContext.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

namespace {
Engine::Text* TextNamed(const Engine::Object* object, const char* name) {
    const Engine::Object* child = object ? object->FindDeep(name) : nullptr;
    return child ? child->GetComponent<Engine::Text>() : nullptr;
}
} // namespace

void RoundScoreItem::Awake() { FindTexts(); }

void RoundScoreItem::FindTexts() {
    // A pointer that is already set is kept. A child that is absent or has no Text leaves null,
    // and UpdateRender skips that text.
    if (!RoundNumberText) RoundNumberText = TextNamed(GetObject(), RoundNumberName);
    if (!YourScoreText) YourScoreText = TextNamed(GetObject(), YourScoreName);
    if (!OpponentScoreText) OpponentScoreText = TextNamed(GetObject(), OpponentScoreName);
}

void RoundScoreItem::UpdateRender(std::int32_t roundNumber) {
    const RoundScore* score = GamePopupContext::GetRoundScore(roundNumber);
    if (score == nullptr) return;
    FindTexts();
    const UIControllerData& data = GamePopupContext::TableData();
    const GameSettings& settings = GamePopupContext::Settings();
    const GameSave* save = GamePopupContext::Save();
    const int player = score->GetPlayerScore(settings);
    const int opponent = score->GetOpponentScore(settings);
    // The round being played is shown like the result popups show it; finished rounds as plain numbers.
    const bool current = save && save->RoundNumber == roundNumber;
    auto format = [&](int value) { return current ? data.GetFormattedScore(value, *Texts) : Texts->FormatNumber(value); };
    if (RoundNumberText) RoundNumberText->SetText(std::to_string(roundNumber));
    if (YourScoreText) {
        YourScoreText->SetText(format(player));
        YourScoreText->SetColor(data.GetScoreboardTextColor(player, opponent));
    }
    if (OpponentScoreText) {
        OpponentScoreText->SetText(format(opponent));
        OpponentScoreText->SetColor(data.GetScoreboardTextColor(opponent, player));
    }
}

} // namespace CorvaneLab
