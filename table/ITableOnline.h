#pragma once

namespace CorvaneLab {

// Online play and the statistics as the table's result popups read them.
class ITableOnline {
public:
    virtual ~ITableOnline() = default;

    // Seconds the round result of an unfinished online game waits before it continues by itself.
    virtual float RoundResultCountdownSeconds() const = 0;
    virtual bool CanShowHintButtonInMultiplayer() const = 0;
    virtual int GamesStarted() const = 0;
    virtual int MinStartedGamesToShowMultiplayerButtonAtGameResult() const = 0;
};

} // namespace CorvaneLab
