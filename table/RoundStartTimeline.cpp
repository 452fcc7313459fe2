/*
 * Turns a set of optional steps into one tween sequence. The flourish is appended piece by piece,
 * the cards are inserted at absolute times from DealTime, and the closing steps are appended
 * again. Both ways of placing must agree: DealTime counts from FlourishSeconds, so a change to the
 * flourish loop needs the same change there.
 */
#include "table/RoundStartTimeline.h"

#include "engine/tween/Tweens.h"

namespace CorvaneLab {

namespace {
// A step the table left out is simply skipped when the sequence reaches it.
std::function<void()> Safe(const std::function<void()>& step) {
    // Captures a copy of the step, because the sequence runs it after Build has returned, when the
    // caller's Steps may be gone.
    return [step] {
        if (step) step();
    };
}
} // namespace

double RoundStartTimeline::DealTime(const Timing& timing, int cardIndex, bool forPlayer) {
    const double interval = timing.CardReceiveInterval;
    // A pair of cards takes two intervals. With the default timing the flourish lasts 3 * (2 *
    // 0.15 + 0.05) = 1.05 s, so card index 2 leaves at 1.05 + 4 * 0.05 = 1.25 s for the side
    // served first and at 1.30 s for the dealer.
    double time = FlourishSeconds() + 2.0 * cardIndex * interval;
    // The dealer's own cards come second in each pair.
    const bool second = forPlayer ? timing.PlayerDeals : !timing.PlayerDeals;
    if (second) time += interval;
    return time;
}

Engine::Sequence RoundStartTimeline::Build(const Steps& steps, const Timing& timing) {
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    for (int round = 0; round < FlourishRounds; ++round) {
        sequence.AppendCallback(Safe(steps.PlaceholderUnder));
        // Without a move step an interval of the same length takes its place, so the deal times
        // stay right.
        if (steps.MovePlaceholder) sequence.Append(steps.MovePlaceholder(-timing.CardWidth, FlourishMoveSeconds));
        else sequence.AppendInterval(FlourishMoveSeconds);
        sequence.AppendCallback(Safe(steps.PlaceholderOver));
        if (steps.MovePlaceholder) sequence.Append(steps.MovePlaceholder(0.0f, FlourishMoveSeconds));
        else sequence.AppendInterval(FlourishMoveSeconds);
        sequence.AppendInterval(FlourishPauseSeconds);
    }
    sequence.AppendCallback(Safe(steps.ReturnPlaceholder));

    for (int i = 0; i < timing.CardsPerHand; ++i) {
        Engine::Sequence player = steps.DealPlayerCard ? steps.DealPlayerCard(i) : Engine::Sequence();
        Engine::Sequence opponent = steps.DealOpponentCard ? steps.DealOpponentCard(i) : Engine::Sequence();
        if (player.IsValid()) sequence.Insert(DealTime(timing, i, true), player);
        if (opponent.IsValid()) sequence.Insert(DealTime(timing, i, false), opponent);
    }
    sequence.AppendCallback(Safe(steps.ShowPlayerDeadwood));
    sequence.AppendCallback(Safe(steps.ShowUpcard));
    if (steps.ReceiveUpcard) {
        // Called while building, before the sequence has played ShowUpcard, so it cannot rely on
        // that step's effects.
        Engine::Sequence upcard = steps.ReceiveUpcard();
        if (upcard.IsValid()) sequence.Append(upcard);
    }
    sequence.AppendCallback(Safe(steps.LeavePlainRow));
    if (steps.ArrangePlayerHand) {
        Engine::Sequence arrange = steps.ArrangePlayerHand();
        if (arrange.IsValid()) sequence.Append(arrange);
    }
    return sequence;
}

} // namespace CorvaneLab
