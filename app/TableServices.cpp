#include "app/TableServices.h"

#include "online/MultiplayerSettings.h"

#include "engine/text/Localization.h"
#include "preferences/LocalizationController.h"
#include "preferences/MediaController.h"
#include "preferences/SettingsController.h"
#include "rules/DebugSettings.h"
#include "storage/StatisticsTracker.h"

namespace CorvaneLab {

TableServices::TableServices(SettingsController& settings, const StatisticsTracker& statistics,
                             const DebugSettings& debug)
    : _settings(settings), _statistics(statistics), _showOpponentHand(debug.Effective().ShowOpponentHand) {}

void TableServices::PlaySound(Sfx sfx) {
    if (MediaController* media = MediaController::Existing()) media->PlaySound(sfx);
}

bool TableServices::IsConfirmCardDiscardOn() const { return _settings.ConfirmCardOn(); }
bool TableServices::IsCardsTooltipOn() const { return _settings.CardsTooltipOn(); }
bool TableServices::IsHintsOn() const { return _settings.HintsOn(); }
bool TableServices::IsShowingRemainingCardsTooltip() const { return _settings.IsShowingRemainingCardsTooltip(); }
void TableServices::SetShowingRemainingCardsTooltip(bool showing) { _settings.SetShowingRemainingCardsTooltip(showing); }

std::vector<std::int32_t> TableServices::WinningScoreValues() const { return _settings.WinningScoreValues(); }
std::int32_t TableServices::WinningScore() const { return _settings.WinningScore(); }
void TableServices::SetWinningScore(std::int32_t value) { _settings.SetWinningScore(value); }

int TableServices::GamesStarted() const { return _statistics.Statistics().GamesStarted; }

std::string TableServices::CallTerm(ActionNames action) const {
    // There may be no localization controller, or no entry for the action. Both cases end in an
    // empty string, which callers must be ready for.
    const LocalizationController* localization = LocalizationController::Existing();
    const ActionLocalizationInfo* info = localization ? localization->GetActionLocalizationInfo(action) : nullptr;
    if (info == nullptr) return {};
    // The entry holds a term and not the text, so the translation is looked up on each call.
    return Engine::Localization::Instance().Translate(info->CallTerm);
}

std::string TableServices::DeadwoodCounterText(int value) const {
    return Engine::Localization::Instance().Translate("common/deadwood-value", {{"value", std::to_string(value)}});
}

std::string TableServices::Translate(const std::string& term) const { return Engine::Localization::Instance().Translate(term); }

std::string TableServices::SideName(int side) const { return Translate(side == 0 ? "common/you" : "common/opponent"); }


float TableServices::RoundResultCountdownSeconds() const {
    return _online ? _online->RoundResultCountdownSeconds : ITableServices::Defaults().RoundResultCountdownSeconds();
}

bool TableServices::CanShowHintButtonInMultiplayer() const {
    return _online ? _online->CanShowHintButton : ITableServices::Defaults().CanShowHintButtonInMultiplayer();
}

int TableServices::MinStartedGamesToShowMultiplayerButtonAtGameResult() const {
    return _online ? _online->MinStartedGamesToShowMultiplayerButtonAtGameResult
                   : ITableServices::Defaults().MinStartedGamesToShowMultiplayerButtonAtGameResult();
}

} // namespace CorvaneLab
