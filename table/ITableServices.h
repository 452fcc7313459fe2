#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/Card.h"

#include "common/Sfx.h"
#include "rules/ActionNames.h"
#include "table/FadeFocusLocation.h"

namespace CorvaneLab {

// What the table asks of the subsystems around it (settings, tutorial, online play, texts, sound).
// The defaults describe a finished tutorial, default settings and the localization table, so the table works
// on its own in tests and tools; the composition root hands in the real services.
class ITableServices {
public:
    virtual ~ITableServices() = default;

    // Sound (the default plays through MediaController when it exists).
    virtual void PlaySound(Sfx sfx);

    // Settings.
    virtual bool IsConfirmCardDiscardOn() const { return false; }
    virtual bool IsCardsTooltipOn() const { return true; }
    virtual bool IsHintsOn() const { return true; }
    virtual bool IsShowingRemainingCardsTooltip() const { return _showingRemainingCards; }
    virtual void SetShowingRemainingCardsTooltip(bool showing) { _showingRemainingCards = showing; }

    // Tutorial.
    virtual void OnCardDistribution() {}
    virtual void OnDiscardReveal() {}
    virtual void ShowTapToConfirmTip() {}
    virtual std::optional<FadeFocusLocation> ShouldOverrideMask() const { return std::nullopt; }
    virtual int CurrentTutorialStage() const { return 1000; }
    // The scripted rounds of the tutorial are being played (a new game would end them).
    virtual bool IsPlayingTutorialRounds() const { return false; }
    virtual int ShowNewGameButtonSince() const { return 0; }
    virtual int ShowHintButtonSince() const { return 0; }
    virtual float InactivityIntervalSeconds() const { return 10.0f; }

    // Development switch: the opponent's cards face up.
    virtual bool ShowOpponentHand() const { return false; }
    // The demonstration hand of the how-to-play popup.
    virtual std::vector<Card> HowToPlayCards() const;

    // Tutorial: the round result popup has revealed its last line / was continued.
    virtual void OnRoundResultShown() {}
    virtual void OnRoundResultContinue() {}
    // Tutorial: "I know how to play" on the how-to-play popup.
    virtual void OnSkippedHowToPlay() {}

    // Settings: the winning scores offered (display order) and the current one; the settings' defaults.
    virtual std::vector<std::int32_t> WinningScoreValues() const { return {100, 250, 500}; }
    virtual std::int32_t WinningScore() const { return _winningScore; }
    virtual void SetWinningScore(std::int32_t value) { _winningScore = value; }

    // Online play and statistics.
    // Seconds the round result of an unfinished online game waits before it continues by itself.
    virtual float RoundResultCountdownSeconds() const { return 15.0f; }
    virtual bool CanShowHintButtonInMultiplayer() const { return true; }
    virtual int GamesStarted() const { return 0; }
    virtual int MinStartedGamesToShowMultiplayerButtonAtGameResult() const { return 3; }

    // Texts.
    virtual std::string CallTerm(ActionNames action) const;
    // "Deadwood: {value}" with the value written in.
    virtual std::string DeadwoodCounterText(int value) const;
    virtual std::string Translate(const std::string& term) const;
    // Who a call or a disclosed hand belongs to: "You" for side 0, the opponent's name for side 1 (in
    // a game against the computer the localized "Opponent"; online play may name its opponent).
    virtual std::string SideName(int side) const;

    static ITableServices& Defaults();

private:
    bool _showingRemainingCards = false;
    std::int32_t _winningScore = 100;
};

} // namespace CorvaneLab
