#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tutorial/TutorialTableServices.h"

namespace CorvaneLab {

class DebugSettings;
class MultiplayerSettings;
class SettingsController;
class StatisticsTracker;

// The table's view of the running game's services: the player's settings, the statistics, the
// localization table, the sound and the tutorial. Built once by the composition root over the same objects the
// flow and the rules use.
class TableServices : public TutorialTableServices {
public:
    // The development switches act only in development builds.
    TableServices(SettingsController& settings, const StatisticsTracker& statistics, const DebugSettings& debug);

    void PlaySound(Sfx sfx) override;

    bool IsConfirmCardDiscardOn() const override;
    bool IsCardsTooltipOn() const override;
    bool IsHintsOn() const override;
    bool IsShowingRemainingCardsTooltip() const override;
    void SetShowingRemainingCardsTooltip(bool showing) override;

    std::vector<std::int32_t> WinningScoreValues() const override;
    std::int32_t WinningScore() const override;
    void SetWinningScore(std::int32_t value) override;
    bool ShowOpponentHand() const override { return _showOpponentHand; }

    int GamesStarted() const override;
    // Online play's settings (none: the defaults); they must outlive this object.
    void SetOnline(const MultiplayerSettings* online) { _online = online; }
    float RoundResultCountdownSeconds() const override;
    bool CanShowHintButtonInMultiplayer() const override;
    int MinStartedGamesToShowMultiplayerButtonAtGameResult() const override;

    // The call term the localization controller's data assigns to the action.
    std::string CallTerm(ActionNames action) const override;
    std::string DeadwoodCounterText(int value) const override;
    std::string Translate(const std::string& term) const override;
    std::string SideName(int side) const override;

private:
    SettingsController& _settings;
    const StatisticsTracker& _statistics;
    const MultiplayerSettings* _online = nullptr;
    bool _showOpponentHand = false;
};

} // namespace CorvaneLab
