#include "tutorial/TutorialTableServices.h"

#include "tutorial/TutorialController.h"

namespace CorvaneLab {
void TutorialTableServices::OnCardDistribution() {
    if (TutorialController* tutorial = Tutorial()) tutorial->OnCardDistribution();
}

void TutorialTableServices::OnDiscardReveal() {
    if (TutorialController* tutorial = Tutorial()) tutorial->OnDiscardReveal();
}

void TutorialTableServices::ShowTapToConfirmTip() {
    if (TutorialController* tutorial = Tutorial())
        tutorial->StartRoutine(tutorial->ShowTip(TutorialTips::TapToConfirm, std::nullopt, {}, true));
}

std::optional<FadeFocusLocation> TutorialTableServices::ShouldOverrideMask() const {
    const TutorialController* tutorial = Tutorial();
    return tutorial ? tutorial->ShouldOverrideMask() : std::nullopt;
}

int TutorialTableServices::CurrentTutorialStage() const {
    const TutorialController* tutorial = Tutorial();
    return tutorial ? ToValue(tutorial->CurrentStage()) : ITableServices::Defaults().CurrentTutorialStage();
}

bool TutorialTableServices::IsPlayingTutorialRounds() const {
    const TutorialController* tutorial = Tutorial();
    return tutorial && tutorial->IsTutorialActive() && !tutorial->HasPassedTutorialRounds();
}

int TutorialTableServices::ShowNewGameButtonSince() const {
    const TutorialController* tutorial = Tutorial();
    return tutorial ? ToValue(tutorial->Settings.ShowNewGameButtonSince) : ITableServices::Defaults().ShowNewGameButtonSince();
}

int TutorialTableServices::ShowHintButtonSince() const {
    const TutorialController* tutorial = Tutorial();
    return tutorial ? ToValue(tutorial->Settings.ShowHintButtonSince) : ITableServices::Defaults().ShowHintButtonSince();
}

float TutorialTableServices::InactivityIntervalSeconds() const {
    const TutorialController* tutorial = Tutorial();
    return tutorial ? tutorial->Settings.InactivityInterval : ITableServices::Defaults().InactivityIntervalSeconds();
}

std::vector<Card> TutorialTableServices::HowToPlayCards() const {
    const TutorialController* tutorial = Tutorial();
    if (tutorial && !tutorial->Settings.HowToPlayCards.empty()) return tutorial->Settings.HowToPlayCards;
    return ITableServices::Defaults().HowToPlayCards();
}

void TutorialTableServices::OnRoundResultShown() {
    if (TutorialController* tutorial = Tutorial()) tutorial->OnRoundResultShown();
}

void TutorialTableServices::OnRoundResultContinue() {
    if (TutorialController* tutorial = Tutorial()) tutorial->OnRoundResultContinue();
}

void TutorialTableServices::OnSkippedHowToPlay() {
    if (TutorialController* tutorial = Tutorial()) tutorial->OnSkippedHowToPlayPopup();
}

} // namespace CorvaneLab
