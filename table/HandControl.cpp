#include "table/HandControl.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rules/GameContext.h"
#include "table/CardItem.h"
#include "table/DeadwoodPanelControl.h"
#include "table/HandDeadwoodControl.h"
#include "table/HandLayout.h"
#include "table/AnimationData.h"
#include "table/CardPool.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/TableWidgets.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

const PositionData& HandControl::Position() const {
    const GameContext* context = _table.Game.Context();
    return context && context->MultiplayerGame ? _multiplayerPosition : _offlinePosition;
}

float HandControl::ContainerHeight() const {
    if (!_containerHeight) {
        _containerHeight = _table.Widgets.CardContainersRoot().Height();
    }
    return *_containerHeight;
}

void HandControl::Awake() {
    HideOwner();
    if (HandDeadwoodControl) HandDeadwoodControl->GetObject()->SetActive(false);
    if (DeadwoodPanelControl) DeadwoodPanelControl->GetObject()->SetActive(false);
}

Engine::Sequence HandControl::ReceiveCard(CardItem* cardItem, CardRevealOption cardRevealOption,
                                          CardAttachMoments cardAttachMoment,
                                          NewCardInsertPosition newCardInsertPosition, std::optional<int> totalCards,
                                          std::optional<int> cardIndex, std::optional<Engine::Sequence> sequence) {
    // Raises the whole hand above its siblings, so that the incoming card isn't drawn beneath
    // them.
    GetObject()->SetAsLastSibling();
    return CardContainer::ReceiveCard(cardItem, cardRevealOption, cardAttachMoment, newCardInsertPosition, totalCards,
                                      cardIndex, sequence);
}

Engine::Tween HandControl::GetMoveTween(CardItem* cardItem, int cardIndex, int totalCards, double animationDuration) {
    if (cardItem == nullptr || cardItem->Rt == nullptr) return {};
    return cardItem->Rt->DoAnchorPos(GetCardPosition(cardIndex, totalCards), animationDuration);
}

void HandControl::HideOwner() {
    if (OwnerTag) OwnerTag->GetObject()->SetActive(false);
}

void HandControl::ResetScale() {
    if (Rect()) Rect()->SetLocalScale(PlayScale);
}

float HandControl::DiscloseMeldCardSpacing() const {
    return _table.Data.DiscloseMeldCardSpacing;
}

float HandControl::DiscloseComboSpacing() const {
    return _table.Data.DiscloseComboSpacing;
}

Engine::Sequence HandControl::Disclose() {
    Engine::Sequence s = Engine::Tweens::NewSequence();
    CorvaneLab::Hand* hand = Hand();
    if (hand == nullptr) return s;
    const double d = _table.Animation.DiscloseCardAnimationDuration;
    const PositionData& position = Position();
    if (Rect()) s.Insert(0, Rect()->DoScale(position.Scale, d));

    const float yD = position.Multiplier * ContainerHeight() / 2 + position.DisclosedDeadwoodOffsetY;
    const int m = static_cast<int>(hand->Deadwood.size());
    std::vector<Engine::Vec2> positions;
    for (int j = 0; j < m; ++j) {
        CardItem* item = GetCard(hand->Deadwood[static_cast<std::size_t>(j)]);
        const Engine::Vec2 target{GetCardPosition(j, m).X, yD};
        positions.push_back(target);
        if (item == nullptr || item->Rt == nullptr) continue;
        item->Reveal();
        item->GetObject()->SetAsLastSibling();
        s.Insert(0, item->Rt->DoAnchorPos(target, d));
    }
    if (m > 0) {
        if (DeadwoodPanelControl) {
            DeadwoodPanelControl->Setup(yD, positions);
            DeadwoodPanelControl->GetObject()->SetAsFirstSibling();
            s.Insert(0, DeadwoodPanelControl->Show());
        }
        if (HandDeadwoodControl) {
            HandDeadwoodControl->Setup(positions);
            HandDeadwoodControl->GetObject()->SetAsLastSibling();
            s.Insert(0, HandDeadwoodControl->Show(hand->GetDeadwoodValue()));
        }
    }

    int total = 0;
    for (const Meld& meld : hand->Melds) total += static_cast<int>(meld.Cards.size());
    const int meldCount = static_cast<int>(hand->Melds.size());
    const float w = _table.Pool.CardSize().X;
    const float y = (position.CardPositionY + position.DisclosedMeldsOffsetY) * position.Multiplier;
    int c = 0;
    for (int k = 0; k < meldCount; ++k) {
        for (const Card& card : hand->Melds[static_cast<std::size_t>(k)].Cards) {
            CardItem* item = GetCard(card);
            const float x =
                HandLayout::DisclosedMeldX(c, k, meldCount, total, w, DiscloseMeldCardSpacing(), DiscloseComboSpacing());
            ++c;
            if (item == nullptr || item->Rt == nullptr) continue;
            item->Reveal();
            item->GetObject()->SetAsLastSibling();
            s.Insert(0, item->Rt->DoAnchorPos({x, y}, d));
            s.InsertCallback(d, [item, k] { item->SetCombo(k); });
        }
    }
    // The badge stays above the cards that were just raised.
    if (m > 0 && HandDeadwoodControl) HandDeadwoodControl->GetObject()->SetAsLastSibling();

    // Whose hand this is, left of its rows.
    if (OwnerTag && (m > 0 || meldCount > 0)) {
        float left = 1e30f;
        for (const Engine::Vec2& p : positions) left = std::min(left, p.X);
        if (meldCount > 0)
            left = std::min(left, HandLayout::DisclosedMeldX(0, 0, meldCount, total, w, DiscloseMeldCardSpacing(),
                                                             DiscloseComboSpacing()));
        const float rowY = meldCount > 0 && m > 0 ? (y + yD) / 2 : (meldCount > 0 ? y : yD);
        if (OwnerText) OwnerText->SetText(_table.Game.Texts().SideName(Side));
        OwnerTag->SetAnchoredPosition({left - w / 2 - 40 - OwnerTag->Width() / 2, rowY});
        OwnerTag->GetObject()->SetActive(true);
        OwnerTag->GetObject()->SetAsLastSibling();
    }
    return s;
}

} // namespace CorvaneLab
