#include "flow/TutorialFlowServices.h"

#include "common/CommonLogger.h"
#include "preferences/LocalizationController.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTablePresenter.h"

namespace CorvaneLab {
namespace {

// An unknown name gives an empty optional as well as the warning, so each caller must still choose
// its own answer for that case.
std::optional<TutorialTips> TipOf(const std::string& name) {
    const std::optional<TutorialTips> tip = ParseTutorialTip(name);
    if (!tip) CommonLogger::LogWarn("Could not find tutorial tip with id {0}", name);
    return tip;
}

// Without a tutorial controller the tutorial counts as finished.
constexpr std::int32_t FinishedStage = 1000;
constexpr std::int32_t DefaultGamesToShowDeadwoodIndicator = 3;

std::string LocalizedTipText(const LocalizationController* localization, const std::string& tip) {
    const TutorialTipLocalizationInfo* info = localization ? localization->GetTutorialTipLocalizationInfo(tip) : nullptr;
    return info ? localization->Translate(info->TutorialTipTerm) : std::string();
}

} // namespace

bool TutorialFlowServices::TryApplyTutorialRound(GameManager& manager) {
    TutorialController* tutorial = Tutorial();
    return tutorial && tutorial->TryApplyTutorialRound(manager);
}

bool TutorialFlowServices::TryChooseAction(GameAction& action) {
    const TutorialController* tutorial = Tutorial();
    return tutorial && tutorial->TryChooseAction(action);
}

bool TutorialFlowServices::IsTutorialActive() const {
    const TutorialController* tutorial = Tutorial();
    return tutorial ? tutorial->IsTutorialActive() : false;
}

std::int32_t TutorialFlowServices::TutorialStage() const {
    const TutorialController* tutorial = Tutorial();
    return tutorial ? ToValue(tutorial->CurrentStage()) : FinishedStage;
}

bool TutorialFlowServices::IsTutorialStageShown(std::int32_t stage) const {
    const TutorialController* tutorial = Tutorial();
    const std::optional<CorvaneLab::TutorialStage> named = TutorialStageFromValue(stage);
    return tutorial && named ? tutorial->IsTutorialStageShown(*named) : TutorialStage() >= stage;
}

bool TutorialFlowServices::AlwaysShowDeadwoodIndicator() const {
    const TutorialController* tutorial = Tutorial();
    return tutorial ? tutorial->Settings.AlwaysShowDeadwoodIndicator : false;
}

std::int32_t TutorialFlowServices::GamesToShowDeadwoodIndicator() const {
    const TutorialController* tutorial = Tutorial();
    return tutorial ? tutorial->Settings.GamesToShowDeadwoodIndicator : DefaultGamesToShowDeadwoodIndicator;
}

#define GIN_FORWARD(Hook)                                                                                              \
    void TutorialFlowServices::Hook() {                                                                                \
        if (TutorialController* tutorial = Tutorial()) tutorial->Hook();                                               \
    }
GIN_FORWARD(OnInactive)
GIN_FORWARD(OnCardDistribution)
GIN_FORWARD(OnDiscardReveal)
GIN_FORWARD(OnTookFromStock)
GIN_FORWARD(OnTookFromDiscard)
GIN_FORWARD(OnPassed)
GIN_FORWARD(OnKnocked)
GIN_FORWARD(OnGin)
GIN_FORWARD(OnBigGin)
GIN_FORWARD(OnRoundFinished)
GIN_FORWARD(OnDismissedHowToPlayPopup)
#undef GIN_FORWARD

void TutorialFlowServices::OnDiscarded(Card card) {
    if (TutorialController* tutorial = Tutorial()) tutorial->OnDiscarded(card);
}

void TutorialFlowServices::ShowHintTip(const GameAction& hint) {
    if (TutorialController* tutorial = Tutorial()) tutorial->ShowHintTip(hint);
}

bool TutorialFlowServices::ShouldShowTip(const std::string& tip) const {
    const TutorialController* tutorial = Tutorial();
    // The name is parsed even when there is no controller, so a misspelt tip is logged in either
    // case.
    const std::optional<TutorialTips> id = TipOf(tip);
    return tutorial && id && tutorial->ShouldShowTip(*id);
}

bool TutorialFlowServices::HasShownTutorialTip(const std::string& tip) const {
    const TutorialController* tutorial = Tutorial();
    const std::optional<TutorialTips> id = TipOf(tip);
    // The fallback is true, the reverse of ShouldShowTip: with no controller or an unknown name
    // the tip counts as already shown.
    return !tutorial || !id || tutorial->HasShownTutorialTip(*id);
}

void TutorialFlowServices::SetTutorialTipAsShown(const std::string& tip) {
    TutorialController* tutorial = Tutorial();
    if (const std::optional<TutorialTips> id = TipOf(tip); tutorial && id) tutorial->SetTutorialTipAsShown(*id);
}

// Both strings are taken by value so that the coroutine keeps its own copies while it is
// suspended; references could outlive the caller's strings.
Engine::Routine TutorialFlowServices::ShowTip(std::string tip, std::optional<double> duration, std::string parameter,
                                              bool restorePreviousTip) {
    TutorialController* tutorial = Tutorial();
    const std::optional<TutorialTips> id = TipOf(tip);
    // Ends at once, without an error, so a state awaiting the tip simply carries on.
    if (tutorial == nullptr || !id) co_return;
    Engine::Routine shown = tutorial->ShowTip(*id, duration, std::move(parameter), restorePreviousTip);
    co_await std::move(shown);
}

void TutorialFlowServices::HideTip(bool animate) {
    if (TutorialController* tutorial = Tutorial()) tutorial->Services().HideTip(animate);
}

bool TutorialFlowServices::IsShowingTips() const {
    const TutorialController* tutorial = Tutorial();
    return tutorial && tutorial->Services().IsShowingTips();
}

bool TutorialFlowServices::IsShowingTip(const std::string& tip) const {
    const TutorialController* tutorial = Tutorial();
    const std::optional<TutorialTips> id = TipOf(tip);
    return tutorial && id && tutorial->Services().IsShowingTip(*id);
}

void TutorialFlowServices::HideAllPointingControls() {
    if (TutorialController* tutorial = Tutorial()) tutorial->Services().HideAllPointingControls();
}

std::string TutorialFlowServices::TipText(const std::string& tip) const {
    const std::optional<TutorialTips> id = TipOf(tip);
    const std::string term = id ? TutorialTablePresenter::TipTerm(*id) : std::string();
    // The bottom tip that shows it translates what it is given, so it gets the term.
    return term.empty() ? LocalizedTipText(_texts, tip) : term;
}

} // namespace CorvaneLab
