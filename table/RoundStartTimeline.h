#pragma once
#include <functional>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace CorvaneLab {

// The time layout of the round-start animation: shuffle flourish, alternating deal, deadwood counter,
// upcard, final arrangement. The table supplies the pieces; this places them on one sequence so the
// timing can be checked on the virtual clock without a scene.
class RoundStartTimeline {
public:
    struct Steps {
        // Flourish: the placeholder card goes under the deck, slides out to `x`, comes back over it.
        std::function<void()> PlaceholderUnder;
        std::function<void()> PlaceholderOver;
        std::function<Engine::Tween(float x, double duration)> MovePlaceholder;
        std::function<void()> ReturnPlaceholder;
        // Called while building, in dealing order; each returns the card's receive sequence.
        std::function<Engine::Sequence(int cardIndex)> DealPlayerCard;
        std::function<Engine::Sequence(int cardIndex)> DealOpponentCard;
        std::function<void()> ShowPlayerDeadwood;
        std::function<void()> ShowUpcard;
        std::function<Engine::Sequence()> ReceiveUpcard;
        std::function<void()> LeavePlainRow;
        std::function<Engine::Sequence()> ArrangePlayerHand;
    };

    struct Timing {
        int CardsPerHand = 10;
        double CardReceiveInterval = 0.05;
        bool PlayerDeals = false;
        float CardWidth = 100;
    };

    static constexpr double FlourishMoveSeconds = 0.15;
    static constexpr double FlourishPauseSeconds = 0.05;
    static constexpr int FlourishRounds = 3;

    // Length of the flourish, where the deal begins.
    static constexpr double FlourishSeconds() {
        return FlourishRounds * (2 * FlourishMoveSeconds + FlourishPauseSeconds);
    }
    // When the i-th card of a side leaves the stock: the non-dealer is served first.
    static double DealTime(const Timing& timing, int cardIndex, bool forPlayer);

    static Engine::Sequence Build(const Steps& steps, const Timing& timing);
};

} // namespace CorvaneLab
