#include "table/RoundStartAnimator.h"

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "rules/GameContext.h"
#include "rules/GameSettings.h"
#include "table/AnimationData.h"
#include "table/CardItem.h"
#include "table/CardPool.h"
#include "table/DeadwoodCounterControl.h"
#include "table/DiscardPile.h"
#include "table/OpponentHandControl.h"
#include "table/PlayerHandControl.h"
#include "table/RoundStartTimeline.h"
#include "table/StockPile.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/TableWidgets.h"

namespace CorvaneLab {

Engine::Sequence RoundStartAnimator::Animate() const {
    TableGame& game = _table.Game;
    GameContext* context = game.Context();
    if (context == nullptr || context->GameSave() == nullptr) return Engine::Tweens::NewSequence();
    const TableWidgets& w = _table.Widgets;
    StockPile& stock = w.StockPile();
    DiscardPile& discard = w.DiscardPile();
    PlayerHandControl& player = w.PlayerHandControl();
    OpponentHandControl& opponent = w.OpponentHandControl();
    CardPool& pool = _table.Pool;
    const bool showOpponentHand = game.PlayerSettings().ShowOpponentHand();
    const int cardsPerHand = game.Settings().CardsPerHand;
    player.ResetPlayerOrder();

    CardItem* placeholder = stock.SpawnCard(Card(CardSuit::Hearts, CardType::Ace), true, true);
    RoundStartTimeline::Steps steps;
    steps.PlaceholderUnder = [&game, placeholder] {
        game.Sound().PlaySound(Sfx::CardSlide);
        if (placeholder) placeholder->GetObject()->SetAsFirstSibling();
    };
    steps.PlaceholderOver = [placeholder] {
        if (placeholder) placeholder->GetObject()->SetAsLastSibling();
    };
    steps.MovePlaceholder = [placeholder](float x, double duration) -> Engine::Tween {
        if (placeholder == nullptr || placeholder->Rt == nullptr) return Engine::Tweens::Interval(duration);
        return placeholder->Rt->DoAnchorPosX(x, duration);
    };
    steps.ReturnPlaceholder = [&pool, placeholder] { pool.Give(placeholder); };

    game.Tutorial().OnCardDistribution();
    player.TreatAllCardsAsDeadwood = true;

    const std::vector<Card> playerCards = context->PlayerHand().GetCards();
    const std::vector<Card> opponentCards = context->OpponentHand().GetCards();
    auto spawnHidden = [&stock](Card card, bool turn) {
        CardItem* item = stock.SpawnCard(card, true, true);
        if (item == nullptr) return item;
        item->GetObject()->SetActive(false);
        if (turn && item->Rt)
            item->Rt->SetLocalEulerAngles({0, 0, static_cast<float>(Engine::Random::Shared().Range(0, 360))});
        return item;
    };
    steps.DealPlayerCard = [&](int i) -> Engine::Sequence {
        if (i >= static_cast<int>(playerCards.size())) return {};
        CardItem* item = spawnHidden(playerCards[static_cast<std::size_t>(i)], true);
        return player.ReceiveCard(item, CardRevealOption::AtLast, CardAttachMoments::Immediately,
                                  NewCardInsertPosition::ToLast, cardsPerHand);
    };
    steps.DealOpponentCard = [&](int i) -> Engine::Sequence {
        if (i >= static_cast<int>(opponentCards.size())) return {};
        CardItem* item = spawnHidden(opponentCards[static_cast<std::size_t>(i)], !showOpponentHand);
        return opponent.ReceiveCard(item,
                                    showOpponentHand ? CardRevealOption::AlongWithMoving : CardRevealOption::None,
                                    CardAttachMoments::Immediately, NewCardInsertPosition::ToLast, cardsPerHand);
    };
    DeadwoodCounterControl& playerDeadwood = w.PlayerDeadwood();
    steps.ShowPlayerDeadwood = [&playerDeadwood, context] {
        if (context->GameSave() == nullptr) return;
        playerDeadwood.UpdateRender(context->PlayerHand().GetDeadwoodValue());
        playerDeadwood.Show();
    };

    // The upcard item is made while the timeline is built, after the deal items; its show callback
    // runs later, so it reads the item through a holder that outlives this call.
    auto upcard = std::make_shared<CardItem*>(nullptr);
    steps.ShowUpcard = [&game, upcard] {
        if (*upcard) (*upcard)->GetObject()->SetActive(true);
        game.Tutorial().OnDiscardReveal();
    };
    steps.ReceiveUpcard = [&stock, &discard, context, upcard]() -> Engine::Sequence {
        if (!context->DiscardPile().empty()) {
            *upcard = stock.SpawnCard(context->DiscardPile().back(), true, false);
            if (*upcard) (*upcard)->GetObject()->SetActive(false);
        }
        // Takes the placeholder off the list; the stock then spawns the item of its top card.
        if (!stock.Cards.empty()) stock.Pop();
        if (*upcard == nullptr) return {};
        return discard.ReceiveCard(*upcard, CardRevealOption::AlongWithMoving, CardAttachMoments::HalfWay,
                                   NewCardInsertPosition::ToLast);
    };
    steps.LeavePlainRow = [&player] { player.TreatAllCardsAsDeadwood = false; };
    steps.ArrangePlayerHand = [&player]() -> Engine::Sequence {
        // The final arrangement groups the melds: its targets are computed now, so the plain row of
        // the deal has to end before it is built.
        player.TreatAllCardsAsDeadwood = false;
        return player.Arrange(CardArrangeOrder::OnAnimationComplete);
    };

    RoundStartTimeline::Timing timing;
    timing.CardsPerHand = cardsPerHand;
    timing.CardReceiveInterval = _table.Animation.CardReceiveInterval;
    timing.PlayerDeals = context->IsPlayerDealer();
    timing.CardWidth = pool.CardSize().X;
    return RoundStartTimeline::Build(steps, timing);
}

} // namespace CorvaneLab
