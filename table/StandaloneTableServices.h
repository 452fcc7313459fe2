#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "table/ITableServices.h"

namespace Engine {
class Localization;
}

namespace CorvaneLab {

// The table's services for a table without a game (tools, harnesses): a finished tutorial, the
// settings' defaults kept in memory, no online play, the localization table's texts and the sound of
// the media controller when there is one.
class StandaloneTableServices : public ITableServices {
public:
    explicit StandaloneTableServices(const Engine::Localization& texts) : _texts(texts) {}

    // Two melds and some deadwood, enough to show how a hand is read.
    static std::vector<Card> DemonstrationHand();

    void PlaySound(Sfx sfx) override;

    bool IsConfirmCardDiscardOn() const override { return false; }
    bool IsCardsTooltipOn() const override { return true; }
    bool IsHintsOn() const override { return true; }
    bool IsShowingRemainingCardsTooltip() const override { return _showingRemainingCards; }
    void SetShowingRemainingCardsTooltip(bool showing) override { _showingRemainingCards = showing; }
    std::vector<std::int32_t> WinningScoreValues() const override { return {100, 250, 500}; }
    std::int32_t WinningScore() const override { return _winningScore; }
    void SetWinningScore(std::int32_t value) override { _winningScore = value; }
    bool ShowOpponentHand() const override { return false; }

    void OnCardDistribution() override {}
    void OnDiscardReveal() override {}
    void ShowTapToConfirmTip() override {}
    std::optional<FadeFocusLocation> ShouldOverrideMask() const override { return std::nullopt; }
    int CurrentTutorialStage() const override { return 1000; }
    bool IsPlayingTutorialRounds() const override { return false; }
    int ShowNewGameButtonSince() const override { return 0; }
    int ShowHintButtonSince() const override { return 0; }
    float InactivityIntervalSeconds() const override { return 10.0f; }
    std::vector<Card> HowToPlayCards() const override { return DemonstrationHand(); }
    void OnRoundResultShown() override {}
    void OnRoundResultContinue() override {}
    void OnSkippedHowToPlay() override {}

    float RoundResultCountdownSeconds() const override { return 15.0f; }
    bool CanShowHintButtonInMultiplayer() const override { return true; }
    int GamesStarted() const override { return 0; }
    int MinStartedGamesToShowMultiplayerButtonAtGameResult() const override { return 3; }

    std::string CallTerm(ActionNames action) const override;
    std::string DeadwoodCounterText(int value) const override;
    std::string Translate(const std::string& term) const override;
    std::string SideName(int side) const override;

private:
    const Engine::Localization& _texts;
    bool _showingRemainingCards = false;
    std::int32_t _winningScore = 100;
};

} // namespace CorvaneLab
