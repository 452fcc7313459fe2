#pragma once
#include <array>
#include <functional>
#include <optional>

#include "ai/AIDecisionMaker.h"
#include "ai/AILevel.h"
#include "ai/SelfPlayResult.h"
#include "rules/GameComputer.h"
#include "rules/GameContext.h"
#include "rules/GameManager.h"
#include "rules/GameSettings.h"
#include "rules/MeldCalculator.h"

namespace CorvaneLab {

// Wall time spent in the decisions of each side (nanoseconds of the steady clock), for speed reports.
struct DecisionTimes {
    std::array<long long, 2> Count{};
    std::array<long long, 2> TotalNanoseconds{};
    std::array<long long, 2> SlowestNanoseconds{};
};

// Whole games between two computer levels on the real rules engine and decision procedure, without
// a table: the turn order of the game flow (upcard offer, draws and discards, calls, the stock
// minimum, layoffs, scoring, alternating dealers). Owns its game objects, so one instance per thread
// plays independently; chance comes from Engine::Random::Shared() of the calling thread.
class AISelfPlay {
public:
    explicit AISelfPlay(const GameSettings& settings, bool knockWhenPossible = true);

    // Plays one game: `levels[i]` decides for side i. Games cut off after `maxRounds` rounds have no
    // winner (every round drawn by the stock minimum could otherwise go on for ever).
    SelfPlayResult PlayGame(const std::array<const AILevel*, 2>& levels, int maxRounds = 200);

    // Called before every decision with the side to move (tests inspect or alter the game here).
    using DecisionHook = std::function<void(int side)>;
    void SetDecisionHook(DecisionHook hook) { _decisionHook = std::move(hook); }
    // Where the time of every decision is added up (none: not timed). Must outlive the games played.
    void SetDecisionTimes(DecisionTimes* times) { _times = times; }

    GameContext& Context() { return _context; }
    GameManager& Manager() { return _manager; }
    const GameComputer& Computer() const { return _computer; }
    const AIDecisionMaker& Decisions() const { return _decisions; }

private:
    // Plays the round from the deal to a call or the stock minimum.
    void PlayRound(const std::array<const AILevel*, 2>& levels, SelfPlayResult& result);

    const GameSettings& _settings;
    bool _knockWhenPossible;
    MeldCalculator _meldCalculator;
    GameContext _context;
    GameManager _manager;
    GameComputer _computer;
    AIDecisionMaker _decisions;
    DecisionHook _decisionHook;
    DecisionTimes* _times = nullptr;
};

} // namespace CorvaneLab
