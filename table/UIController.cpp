#include "table/UIController.h"

#include <map>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "preferences/CardFacePainter.h"
#include "preferences/SkinController.h"
#include "preferences/skins/CardBackPainter.h"
#include "rules/GameComputer.h"
#include "rules/GameContext.h"
#include "rules/GameSettings.h"
#include "table/ActionButton.h"
#include "table/BottomTipControl.h"
#include "table/CallControl.h"
#include "table/CardItem.h"
#include "table/CardsPlayedTipControl.h"
#include "table/DeadwoodCounterControl.h"
#include "table/DeadwoodDecreaseIndicatorControl.h"
#include "table/DeadwoodDifferenceControl.h"
#include "table/DiscardPile.h"
#include "table/DiscardPileHighlight.h"
#include "table/DrawTipControl.h"
#include "table/FadeFocusControl.h"
#include "table/GameScreen.h"
#include "table/GinShowcaseControl.h"
#include "table/HintButton.h"
#include "table/HowToPlayHandControl.h"
#include "table/OpponentHandControl.h"
#include "table/PlayerHandControl.h"
#include "table/RemainingCardsControl.h"
#include "table/RoundStartTimeline.h"
#include "table/ScoreControl.h"
#include "table/StockPile.h"
#include "table/UndercutShowcaseControl.h"
#include "ui/PoolObject.h"

namespace CorvaneLab {

namespace {
void Hide(Engine::Object* object) {
    if (object) object->SetActive(false);
}
template <typename T>
void HideControl(T* control) {
    if (control) control->GetObject()->SetActive(false);
}
} // namespace

UIController::UIController() = default;
UIController::~UIController() = default;

void UIController::OnDestroy() { _cardPool.reset(); }

void UIController::Bind(const TableBindings& bindings) { _bindings = bindings; }

const GameSettings& UIController::Settings() const {
    return _bindings.Settings ? *_bindings.Settings : GameSettings::Active();
}
IGameFlowState& UIController::FlowState() const {
    return _bindings.Flow ? *_bindings.Flow : IGameFlowState::None();
}
ITriggerSink& UIController::Triggers() const { return _bindings.Triggers ? *_bindings.Triggers : ITriggerSink::None(); }
ITableServices& UIController::Services() const {
    return _bindings.Services ? *_bindings.Services : ITableServices::Defaults();
}

Engine::Vec2 UIController::CardSize() const {
    if (CardTemplate)
        if (const Engine::RectTransform* rt = Engine::RectTransform::Of(CardTemplate)) return rt->Size();
    return {100, 140};
}

void UIController::RecordActivity() {
    if (GameScreen) GameScreen->UpdateLastActiveAt();
}

void UIController::InitializeTable() {
    if (_initialized) return;
    _initialized = true;
    if (CardTemplate) {
        Engine::RectTransform* container = ObjectPool::CreatePoolContainer(GetObject(), "pool_container");
        _cardPool = std::make_unique<ObjectPool>(CardTemplate, 10, container->GetObject(),
                                                 PoolBehaviour::ObjectActivation);
    }
    HideControl(PlayerCallControl);
    HideControl(OpponentCallControl);
    HideControl(PlayerDeadwood);
    HideControl(OpponentDeadwood);
    if (FadeFocusControl) FadeFocusControl->HideAll();
    if (StockPile && StockPile->CardCounter) Hide(StockPile->CardCounter->GetObject());
    Hide(NewGameButton);
    HideControl(DiscardPileHighlight);
    HideControl(DrawTipControl);
    HideControl(RemainingCardsControl);
    Hide(RemainingCardsTooltipButton);
    HideControl(HintButton);
    HideControl(CardsPlayedTipControl);
    HideControl(BottomTipControl);
    HideControl(DeadwoodDecreaseIndicatorControl);
    HideControl(DeadwoodDifferenceControl);
    if (DeadwoodLabelText) Hide(DeadwoodLabelText->GetObject());
    HideControl(GinShowcaseControl);
    HideControl(UndercutShowcaseControl);
    Hide(FakeLookForOpponentControl);
    Hide(LeaderboardButton);
    HideActionButtons(false);
    SetupActionButtons();
    if (HintButton) {
        if (HintButton->Gradient && Data.HintButtonGradient)
            HintButton->Gradient->SetGradientColors(Data.HintButtonGradient->StartColor, Data.HintButtonGradient->EndColor);
        if (HintButton->Icon) HintButton->Icon->SetColor(Data.HintIconColor);
    }
}

CardItem* UIController::GetCardFromPool(Card card) {
    if (!_cardPool) InitializeTable();
    if (!_cardPool) return nullptr;
    CardItem* item = _cardPool->GetObject<CardItem>();
    if (item == nullptr) return nullptr;
    item->Awake();
    if (item->Rt) {
        item->Rt->SetLocalScale(1.0f);
        item->Rt->SetLocalEulerAngles({0, 0, 0});
    }
    if (item->ContainerRt) item->ContainerRt->SetLocalEulerAngles({0, 0, 0});
    item->ConfirmationPending = false;
    if (item->Face) item->Face->SetColor(Engine::Color::White());
    item->SetCard(card);
    item->SetFaceDown();
    item->SetCardBack();
    item->GetObject()->SetActive(true);
    return item;
}

std::vector<CardItem*> UIController::AllCardItems() const {
    std::vector<CardItem*> items;
    if (CardTemplate)
        if (CardItem* item = CardTemplate->GetComponent<CardItem>()) items.push_back(item);
    if (_cardPool)
        for (PoolObject* pooled : _cardPool->PoolObjects())
            if (pooled)
                if (CardItem* item = pooled->GetObject()->GetComponent<CardItem>()) items.push_back(item);
    return items;
}

void UIController::ReturnCardToPool(CardItem* cardItem) {
    if (cardItem == nullptr) return;
    // A recycled item must not be moved by an animation started for its previous card.
    Engine::Tweens::Manager().KillTarget(cardItem->GetObject());
    if (cardItem->ContainerRt) Engine::Tweens::Manager().KillTarget(cardItem->ContainerRt->GetObject());
    cardItem->Location = CardLocations::None;
    cardItem->HideGlow();
    ObjectPool::ReturnObjectToPool(cardItem->GetObject());
}

Engine::Sequence UIController::AnimateRoundStart() {
    GameContext* context = Context();
    if (context == nullptr || context->GameSave() == nullptr || StockPile == nullptr || DiscardPile == nullptr ||
        PlayerHandControl == nullptr || OpponentHandControl == nullptr)
        return Engine::Tweens::NewSequence();
    const bool showOpponentHand = Services().ShowOpponentHand();
    const int cardsPerHand = Settings().CardsPerHand;
    PlayerHandControl->ResetPlayerOrder();

    CardItem* placeholder = StockPile->SpawnCard(Card(CardSuit::Hearts, CardType::Ace), true, true);
    RoundStartTimeline::Steps steps;
    steps.PlaceholderUnder = [this, placeholder] {
        Services().PlaySound(Sfx::CardSlide);
        if (placeholder) placeholder->GetObject()->SetAsFirstSibling();
    };
    steps.PlaceholderOver = [placeholder] {
        if (placeholder) placeholder->GetObject()->SetAsLastSibling();
    };
    steps.MovePlaceholder = [placeholder](float x, double duration) -> Engine::Tween {
        if (placeholder == nullptr || placeholder->Rt == nullptr) return Engine::Tweens::Interval(duration);
        return placeholder->Rt->DoAnchorPosX(x, duration);
    };
    steps.ReturnPlaceholder = [this, placeholder] { ReturnCardToPool(placeholder); };

    Services().OnCardDistribution();
    PlayerHandControl->TreatAllCardsAsDeadwood = true;

    const std::vector<Card> playerCards = context->PlayerHand().GetCards();
    const std::vector<Card> opponentCards = context->OpponentHand().GetCards();
    auto spawnHidden = [this](Card card, bool turn) {
        CardItem* item = StockPile->SpawnCard(card, true, true);
        if (item == nullptr) return item;
        item->GetObject()->SetActive(false);
        if (turn && item->Rt)
            item->Rt->SetLocalEulerAngles({0, 0, static_cast<float>(Engine::Random::Shared().Range(0, 360))});
        return item;
    };
    steps.DealPlayerCard = [&, this](int i) -> Engine::Sequence {
        if (i >= static_cast<int>(playerCards.size())) return {};
        CardItem* item = spawnHidden(playerCards[static_cast<std::size_t>(i)], true);
        return PlayerHandControl->ReceiveCard(item, CardRevealOption::AtLast, CardAttachMoments::Immediately,
                                              NewCardInsertPosition::ToLast, cardsPerHand);
    };
    steps.DealOpponentCard = [&, this](int i) -> Engine::Sequence {
        if (i >= static_cast<int>(opponentCards.size())) return {};
        CardItem* item = spawnHidden(opponentCards[static_cast<std::size_t>(i)], !showOpponentHand);
        return OpponentHandControl->ReceiveCard(item,
                                                showOpponentHand ? CardRevealOption::AlongWithMoving
                                                                 : CardRevealOption::None,
                                                CardAttachMoments::Immediately, NewCardInsertPosition::ToLast,
                                                cardsPerHand);
    };
    steps.ShowPlayerDeadwood = [this, context] {
        if (PlayerDeadwood == nullptr || context->GameSave() == nullptr) return;
        PlayerDeadwood->UpdateRender(context->PlayerHand().GetDeadwoodValue());
        PlayerDeadwood->Show();
    };

    // The upcard item is made while the timeline is built, after the deal items; its show callback
    // runs later, so it reads the item through a holder that outlives this call.
    auto upcard = std::make_shared<CardItem*>(nullptr);
    steps.ShowUpcard = [this, upcard] {
        if (*upcard) (*upcard)->GetObject()->SetActive(true);
        Services().OnDiscardReveal();
    };
    steps.ReceiveUpcard = [this, context, upcard]() -> Engine::Sequence {
        if (!context->DiscardPile().empty()) {
            *upcard = StockPile->SpawnCard(context->DiscardPile().back(), true, false);
            if (*upcard) (*upcard)->GetObject()->SetActive(false);
        }
        // Takes the placeholder off the list; the stock then spawns the item of its top card.
        if (!StockPile->Cards.empty()) StockPile->Pop();
        if (*upcard == nullptr) return {};
        return DiscardPile->ReceiveCard(*upcard, CardRevealOption::AlongWithMoving, CardAttachMoments::HalfWay,
                                        NewCardInsertPosition::ToLast);
    };
    steps.LeavePlainRow = [this] { PlayerHandControl->TreatAllCardsAsDeadwood = false; };
    steps.ArrangePlayerHand = [this]() -> Engine::Sequence {
        // The final arrangement groups the melds: its targets are computed now, so the plain row of
        // the deal has to end before it is built.
        PlayerHandControl->TreatAllCardsAsDeadwood = false;
        return PlayerHandControl->Arrange(CardArrangeOrder::OnAnimationComplete);
    };

    RoundStartTimeline::Timing timing;
    timing.CardsPerHand = cardsPerHand;
    timing.CardReceiveInterval = AnimationData.CardReceiveInterval;
    timing.PlayerDeals = context->IsPlayerDealer();
    timing.CardWidth = CardSize().X;
    Engine::Sequence s = RoundStartTimeline::Build(steps, timing);
    return s;
}

HandControl* UIController::GetHandControl(int playerIndex) const {
    if (playerIndex == 0) return PlayerHandControl;
    return OpponentHandControl;
}

CallControl* UIController::GetCallControl(int playerIndex) const {
    return playerIndex == 0 ? PlayerCallControl : OpponentCallControl;
}

CardContainer* UIController::GetCardContainer(CardLocations location) const {
    switch (location) {
    case CardLocations::Stock: return StockPile;
    case CardLocations::Discard: return DiscardPile;
    case CardLocations::Opponent: return OpponentHandControl;
    case CardLocations::Player: return PlayerHandControl;
    default: return nullptr;
    }
}

Engine::Tween UIController::ShowActionButton(ActionNames id, bool animate) {
    Engine::Tween shown;
    bool found = false;
    for (ActionButton* button : ActionButtons) {
        if (button == nullptr) continue;
        if (!found && button->Id == id) {
            found = true;
            shown = button->Show(animate);
        } else {
            button->Hide(false);
        }
    }
    return shown;
}

Engine::Tween UIController::HideActionButton(ActionNames id, bool animate) {
    if (ActionButton* button = GetActionButton(id)) return button->Hide(animate);
    return {};
}

void UIController::HideActionButtons(bool animate) {
    for (ActionButton* button : ActionButtons)
        if (button) button->Hide(animate);
}

void UIController::SetupActionButtons() {
    for (ActionButton* button : ActionButtons)
        if (button) button->Setup();
}

ActionButton* UIController::GetActionButton(ActionNames id) const {
    for (ActionButton* button : ActionButtons)
        if (button && button->Id == id) return button;
    return nullptr;
}

Engine::Tween UIController::UpdateFadeFocus() {
    if (FadeFocusControl == nullptr) return {};
    FadeFocusLocation location = FadeFocusLocation::HandNoActions;
    if (const auto forced = Services().ShouldOverrideMask()) {
        location = *forced;
    } else if (const GameComputer* computer = Computer()) {
        const bool anyActions = computer->AreAnyActionsAvailable();
        const bool stock = computer->CanTakeFromStock();
        const bool discard = computer->CanTakeFromDiscard();
        // Only what may be taken is lit: the upcard while it is offered, the stock alone once both
        // players have passed it.
        if (stock && discard)
            location = anyActions ? FadeFocusLocation::PileActions : FadeFocusLocation::Piles;
        else if (stock)
            location = anyActions ? FadeFocusLocation::StockPileActions : FadeFocusLocation::StockPile;
        else if (discard)
            location = anyActions ? FadeFocusLocation::DiscardPileActions : FadeFocusLocation::DiscardPile;
        else
            location = anyActions ? FadeFocusLocation::HandActions : FadeFocusLocation::HandNoActions;
    }
    return FadeFocusControl->Show(location);
}

void UIController::HighlightPlayerAction(const GameAction& hintAction) {
    if (_isShowingHint) return;
    switch (hintAction.Id) {
    case ActionNames::Discard: {
        if (!hintAction.Parameter || PlayerHandControl == nullptr) return;
        CardItem* item = PlayerHandControl->GetCard(*hintAction.Parameter);
        if (item == nullptr) return;
        item->Raise(true);
        item->ShowGlow();
        break;
    }
    case ActionNames::TakeStock:
        if (StockPile && StockPile->Peek()) StockPile->Peek()->ShowGlow();
        break;
    case ActionNames::TakeDiscard:
        if (DiscardPile && DiscardPile->Peek()) DiscardPile->Peek()->ShowGlow();
        break;
    case ActionNames::Pass:
    case ActionNames::Knock:
    case ActionNames::Gin:
    case ActionNames::BigGin:
        if (ActionButton* button = GetActionButton(hintAction.Id)) button->ShowGlow();
        break;
    default:
        return;
    }
    _isShowingHint = true;
}

void UIController::HideHintHighlights() {
    if (PlayerHandControl)
        for (CardItem* item : PlayerHandControl->Cards) item->HideGlow();
    if (StockPile && StockPile->Peek()) StockPile->Peek()->HideGlow();
    if (DiscardPile && DiscardPile->Peek()) DiscardPile->Peek()->HideGlow();
    for (ActionButton* button : ActionButtons)
        if (button) button->HideGlow();
    _isShowingHint = false;
}

Engine::Vec2 UIController::GetWinnerScorePosition() const {
    const GameContext* context = Context();
    if (ScoreControl == nullptr || context == nullptr || context->GameSave() == nullptr) return {};
    const bool playerLower = context->PlayerHand().GetDeadwoodValue() < context->OpponentHand().GetDeadwoodValue();
    Engine::Text* text = playerLower ? ScoreControl->PlayerScoreText : ScoreControl->OpponentScoreText;
    if (text == nullptr) return {};
    return text->GetRectTransform()->Position();
}

bool UIController::ShouldShowMultiplayerButtonAtGameResult() const {
    const GameContext* context = Context();
    if (context == nullptr || context->MultiplayerGame) return false;
    return Services().GamesStarted() >= Services().MinStartedGamesToShowMultiplayerButtonAtGameResult();
}

void UIController::UpdateNewGameButtonVisibility() {
    if (NewGameButton)
        NewGameButton->SetActive(Services().CurrentTutorialStage() >= Services().ShowNewGameButtonSince());
}

void UIController::UpdateHintButtonVisibility() {
    if (HintButton == nullptr) return;
    const GameContext* context = Context();
    const bool onlineAllows = context == nullptr || !context->MultiplayerGame || Services().CanShowHintButtonInMultiplayer();
    const auto state = FlowState().CurrentStateId();
    const bool stateAllows = !(state == StateNames::HandDisclosure || state == StateNames::RoundResult ||
                               state == StateNames::GameResult);
    const bool show = onlineAllows && Services().IsHintsOn() && stateAllows &&
                      Services().CurrentTutorialStage() >= Services().ShowHintButtonSince();
    if (show) HintButton->Show();
    else HintButton->Hide(true);
}

void UIController::UpdateCardsTooltipVisibility() {
    const bool on = Services().IsCardsTooltipOn();
    if (RemainingCardsTooltipButton) RemainingCardsTooltipButton->SetActive(on);
    if (RemainingCardsControl == nullptr) return;
    if (!on) RemainingCardsControl->Hide(true);
    else if (Services().IsShowingRemainingCardsTooltip()) RemainingCardsControl->Show();
}

Engine::SpritePtr UIController::SkinFace(Card card) {
    if (SkinController::Exists())
        if (Engine::SpritePtr sprite = SkinController::Instance()->GetCardSprite(card)) return sprite;
    static std::map<std::pair<int, int>, Engine::SpritePtr> fallback;
    auto& sprite = fallback[{static_cast<int>(card.CardSuit), static_cast<int>(card.CardType)}];
    if (!sprite) sprite = CardFacePainter::MakeSprite(card, CardFaceStyle{}, "table");
    return sprite;
}

Engine::SpritePtr UIController::SkinBack() {
    if (SkinController::Exists())
        if (Engine::SpritePtr sprite = SkinController::Instance()->GetCurrentCardBack()) return sprite;
    static Engine::SpritePtr fallback = CardBackPainter::MakeSprite(CardBackStyle{}, "table");
    return fallback;
}

} // namespace CorvaneLab
