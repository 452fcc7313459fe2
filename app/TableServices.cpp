/*
 * Passes the table's questions to the settings and the statistics and keeps no values of its own;
 * changes go to the settings in the same way. The online answers come from the settings given to
 * SetOnline, and without them from the base interface's defaults. The objects behind it are held
 * by reference or raw pointer and must outlive it.
 */
#include "app/TableServices.h"

#include "online/MultiplayerSettings.h"

#include "engine/text/Localization.h"
#include "preferences/LocalizationController.h"
#include "preferences/SettingsController.h"
#include "storage/StatisticsTracker.h"

namespace CorvaneLab {

TableServices::TableServices(SettingsController& settings, const StatisticsTracker& statistics)
    : _settings(settings), _statistics(statistics) {}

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


float TableServices::RoundResultCountdownSeconds() const {
    // The base class is named explicitly because a plain call would come back to this override
    // without end.
    return _online ? _online->RoundResultCountdownSeconds : ITableServices::RoundResultCountdownSeconds();
}

bool TableServices::CanShowHintButtonInMultiplayer() const {
    return _online ? _online->CanShowHintButton : ITableServices::CanShowHintButtonInMultiplayer();
}

int TableServices::MinStartedGamesToShowMultiplayerButtonAtGameResult() const {
    return _online ? _online->MinStartedGamesToShowMultiplayerButtonAtGameResult
                   : ITableServices::MinStartedGamesToShowMultiplayerButtonAtGameResult();
}

} // namespace CorvaneLab
