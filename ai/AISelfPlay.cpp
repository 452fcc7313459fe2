#include "ai/AISelfPlay.h"

#include <algorithm>
#include <chrono>

#include "common/CommonLogger.h"

namespace CorvaneLab {

namespace {
// Far above any real round (31 stock cards); only a faulty rule set could get here.
constexpr int kMaxDecisionsPerRound = 500;
} // namespace

// The later members are built from _meldCalculator and _context, so those two must stay declared
// first. The settings are kept by reference and must outlive this object.
AISelfPlay::AISelfPlay(const GameSettings& settings, bool knockWhenPossible)
    : _settings(settings),
      _knockWhenPossible(knockWhenPossible),
      _manager(_meldCalculator, nullptr, _context, settings),
      _computer(_context, settings, _meldCalculator),
      _decisions(_context, _computer, _meldCalculator) {}

SelfPlayResult AISelfPlay::PlayGame(const std::array<const AILevel*, 2>& levels, int maxRounds) {
    SelfPlayResult result;
    _context.MultiplayerGame = false;
    _context.LocalGameProgress = _manager.CreateNewGameSave(false);
    GameSave& save = *_context.LocalGameProgress;
    while (!save.IsGameFinished(_settings) && result.Rounds < maxRounds) {
        ++result.Rounds;
        PlayRound(levels, result);
        _manager.TryLayoff();
        // Counted for the defender, after the layoffs and before CompleteRound closes the round.
        if (save.Undercut) ++result.Undercuts[static_cast<std::size_t>(save.DefenderIndex())];
        _manager.CompleteRound();
    }
    if (save.IsGameFinished(_settings)) {
        result.Winner = save.GameResult.PlayerGameBonus > 0 ? 0 : 1;
        result.TotalScores = {save.GameResult.PlayerTotalScore(), save.GameResult.OpponentTotalScore()};
    } else {
        result.TotalScores = {save.PlayerScore(_settings), save.OpponentScore(_settings)};
    }
    return result;
}

void AISelfPlay::PlayRound(const std::array<const AILevel*, 2>& levels, SelfPlayResult& result) {
    _manager.StartRandomRound();
    GameSave& save = *_context.LocalGameProgress;
    save.TurnNumber += 1;
    // The side that did not deal moves first, which CanPass relies on: it lets the dealer pass
    // only after one earlier pass.
    int side = save.DealerIndex == GameContext::OpponentIndex ? GameContext::PlayerIndex : GameContext::OpponentIndex;
    for (int step = 0; step < kMaxDecisionsPerRound; ++step) {
        save.CurrentPlayerIndex = side;
        // A full hand may still discard or call at the stock minimum. With a minimum of 2, drawing
        // the third-last card leaves 2, yet that side finishes its turn; the round stops before
        // the next side draws.
        if (!_computer.HaveEnoughCardsInStockToContinue() && !_computer.CanDiscard()) {
            save.NoMoreCards = true;
            ++result.NoMoreCardsRounds;
            return;
        }
        if (_decisionHook) _decisionHook(side);
        // The hook has already run, so its time is not counted, and the clock is not read when
        // timing is off.
        const auto start = _times != nullptr ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
        const std::optional<GameAction> action =
            _decisions.ChooseAction(*levels[static_cast<std::size_t>(side)], _knockWhenPossible);
        if (_times != nullptr) {
            const long long ns =
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
            const auto who = static_cast<std::size_t>(side);
            ++_times->Count[who];
            _times->TotalNanoseconds[who] += ns;
            _times->SlowestNanoseconds[who] = std::max(_times->SlowestNanoseconds[who], ns);
        }
        if (!action) break;
        const auto s = static_cast<std::size_t>(side);
        switch (action->Id) {
        case ActionNames::Pass:
            _manager.Pass();
            // IsFirstTurnAfterBothPasses looks for turn 3 after two passes, so passes must advance
            // the number just as discards do.
            save.TurnNumber += 1;
            side = 1 - side;
            break;
        case ActionNames::TakeStock:
            // Side and turn number stay as they are, so the next step asks the same side for its
            // discard or call.
            _manager.TakeFromStock();
            break;
        case ActionNames::TakeDiscard:
            _manager.TakeFromDiscard();
            break;
        case ActionNames::Discard:
            _manager.Discard(*action->Parameter);
            save.TurnNumber += 1;
            side = 1 - side;
            break;
        case ActionNames::Knock:
            _manager.Knock();
            ++result.Knocks[s];
            // The card to throw is asked for only once the call has been made.
            _manager.Discard(_manager.GetCardAfterGinOrKnock());
            save.TurnNumber += 1;
            return;
        case ActionNames::Gin:
            _manager.Gin();
            ++result.Gins[s];
            _manager.Discard(_manager.GetCardAfterGinOrKnock());
            save.TurnNumber += 1;
            return;
        case ActionNames::BigGin:
            // Big gin melds all the cards held, so no discard follows.
            _manager.BigGin();
            ++result.BigGins[s];
            return;
        default:
            CommonLogger::LogError("Self-play: the computer chose {0}, which is no turn action",
                                  ActionNamesName(action->Id));
            save.NoMoreCards = true;
            return;
        }
    }
    // No legal action, or a round that never ends: close it like the stock minimum.
    CommonLogger::LogError("Self-play: round {0} stopped without a call", save.RoundNumber);
    save.NoMoreCards = true;
    ++result.NoMoreCardsRounds;
}

} // namespace CorvaneLab
