#include "table/GamePopupContext.h"

#include "rules/GameContext.h"
#include "rules/GameManager.h"
#include "rules/GameSettings.h"
#include "table/ITableServices.h"
#include "table/UIController.h"

namespace CorvaneLab {

namespace {
// The popups are built apart from the table and may be shown without one.
UIController* Table() { return UIController::Exists() ? UIController::Instance() : nullptr; }
} // namespace

GameContext* GamePopupContext::Context() {
    UIController* table = Table();
    return table ? table->Game().Context() : nullptr;
}

GameSave* GamePopupContext::Save() {
    GameContext* context = Context();
    return context ? context->GameSave() : nullptr;
}

const GameSettings& GamePopupContext::Settings() {
    UIController* table = Table();
    return table ? table->Game().Settings() : GameSettings::Active();
}

const UIControllerData& GamePopupContext::TableData() {
    static const UIControllerData defaults;
    const UIController* table = Table();
    return table ? table->Data() : defaults;
}

ITableSettings& GamePopupContext::PlayerSettings() {
    UIController* table = Table();
    return table ? table->Game().PlayerSettings() : ITableServices::Defaults();
}

ITableTutorial& GamePopupContext::Tutorial() {
    UIController* table = Table();
    return table ? table->Game().Tutorial() : ITableServices::Defaults();
}

ITableOnline& GamePopupContext::Online() {
    UIController* table = Table();
    return table ? table->Game().Online() : ITableServices::Defaults();
}

float GamePopupContext::CardWidth() {
    const UIController* table = Table();
    return table ? table->Pool().CardSize().X : 100.0f;
}

HowToPlayHandControl* GamePopupContext::HowToPlayHand() {
    const UIController* table = Table();
    return table ? table->Widgets().HowToPlayHandControl() : nullptr;
}

const AILevelButtonAppearance* GamePopupContext::AILevelAppearance(int aiLevel) {
    const UIController* table = Table();
    return table ? table->Data().GetAILevelButtonAppearance(aiLevel) : nullptr;
}

bool GamePopupContext::ShouldOfferMultiplayerAtGameResult() {
    const GameContext* context = Context();
    if (Table() == nullptr || context == nullptr || context->MultiplayerGame) return false;
    return Online().GamesStarted() >= Online().MinStartedGamesToShowMultiplayerButtonAtGameResult();
}

void GamePopupContext::PlaySound(Sfx sfx) {
    UIController* table = Table();
    (table ? table->Game().Sound() : static_cast<ITableSound&>(ITableServices::Defaults())).PlaySound(sfx);
}

void GamePopupContext::SendTrigger(StateTrigger trigger, TriggerParameter parameter) {
    if (UIController* table = Table()) table->Game().Triggers().Trigger(trigger, std::move(parameter));
}

const RoundScore* GamePopupContext::GetRoundScore(std::int32_t roundNumber) {
    const GameSave* save = Save();
    // The test for numbers below 1 comes before the cast, which would turn a negative into a huge
    // size. With 3 scores, rounds 1 to 3 pass and round 3 reads index 2.
    if (save == nullptr || roundNumber < 1 || static_cast<std::size_t>(roundNumber) > save->RoundScores.size())
        return nullptr;
    return &save->RoundScores[static_cast<std::size_t>(roundNumber) - 1];
}

const RoundScore* GamePopupContext::GetLastRoundScore() {
    const GameSave* save = Save();
    if (save == nullptr || save->RoundScores.empty()) return nullptr;
    return &save->RoundScores.back();
}

} // namespace CorvaneLab
