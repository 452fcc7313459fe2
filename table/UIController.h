#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "common/IGameFlowState.h"
#include "common/SingletonComponent.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "rules/ActionNames.h"
#include "rules/Card.h"
#include "rules/GameAction.h"
#include "table/AnimationData.h"
#include "table/ITableServices.h"
#include "table/ITriggerSink.h"
#include "table/UIControllerData.h"
#include "ui/ObjectPool.h"

namespace Engine {
class Object;
class RectTransform;
class Text;
}

namespace CorvaneLab {

class AccessibilityControl;
class ActionButton;
class CallControl;
class CardContainer;
class CardItem;
class CardsPlayedTipControl;
class BottomTipControl;
class StorageNoticeControl;
class DeadwoodCounterControl;
class DeadwoodDecreaseIndicatorControl;
class DeadwoodDifferenceControl;
class DiscardPile;
class DiscardPileHighlight;
class DrawTipControl;
class FadeFocusControl;
class GameComputer;
class GameContext;
class GameManager;
class GameScreen;
class GameSettings;
class GinShowcaseControl;
class HandControl;
class HintButton;
class HowToPlayHandControl;
class OpponentHandControl;
class PlayerHandControl;
class RemainingCardsControl;
class ScoreControl;
class DealLabelControl;
class StockPile;
class TutorialControl;
class UndercutShowcaseControl;

// What the table reads and where its input goes; set by the composition root (or a test).
struct TableBindings {
    GameContext* Context = nullptr;
    const GameComputer* Computer = nullptr;
    GameManager* Manager = nullptr;
    const GameSettings* Settings = nullptr;
    IGameFlowState* Flow = nullptr;
    ITriggerSink* Triggers = nullptr;
    ITableServices* Services = nullptr;
};

// The single presentation object of the table: it knows every control, owns the card items, and
// offers the operations the game states call to animate a round. Every operation that animates
// returns the running animation.
class UIController : public SingletonComponent<UIController> {
public:
    UIControllerData Data;
    CorvaneLab::AnimationData AnimationData;
    // The template of every card item; its size is the card size of all layouts.
    Engine::Object* CardTemplate = nullptr;
    CorvaneLab::ScoreControl* ScoreControl = nullptr;
    CorvaneLab::DealLabelControl* DealLabelControl = nullptr;
    CorvaneLab::RemainingCardsControl* RemainingCardsControl = nullptr;
    Engine::Object* RemainingCardsTooltipButton = nullptr;
    CallControl* PlayerCallControl = nullptr;
    CallControl* OpponentCallControl = nullptr;
    CorvaneLab::GameScreen* GameScreen = nullptr;
    std::vector<ActionButton*> ActionButtons;
    CorvaneLab::PlayerHandControl* PlayerHandControl = nullptr;
    CorvaneLab::OpponentHandControl* OpponentHandControl = nullptr;
    CorvaneLab::HowToPlayHandControl* HowToPlayHandControl = nullptr;
    CorvaneLab::StockPile* StockPile = nullptr;
    CorvaneLab::DiscardPile* DiscardPile = nullptr;
    CorvaneLab::DiscardPileHighlight* DiscardPileHighlight = nullptr;
    Engine::RectTransform* CardContainersRoot = nullptr;
    DeadwoodCounterControl* PlayerDeadwood = nullptr;
    DeadwoodCounterControl* OpponentDeadwood = nullptr;
    CorvaneLab::DeadwoodDecreaseIndicatorControl* DeadwoodDecreaseIndicatorControl = nullptr;
    CorvaneLab::DeadwoodDifferenceControl* DeadwoodDifferenceControl = nullptr;
    Engine::Text* DeadwoodLabelText = nullptr;
    CorvaneLab::TutorialControl* TutorialControl = nullptr;
    CorvaneLab::FadeFocusControl* FadeFocusControl = nullptr;
    Engine::Object* OpponentProfile = nullptr;
    Engine::Object* PlayerProfile = nullptr;
    Engine::Object* FakeLookForOpponentControl = nullptr;
    Engine::Object* NewGameButton = nullptr;
    CorvaneLab::DrawTipControl* DrawTipControl = nullptr;
    Engine::RectTransform* ReorderableControlsContainer = nullptr;
    Engine::RectTransform* OverScreenContainer = nullptr;
    CorvaneLab::HintButton* HintButton = nullptr;
    CorvaneLab::CardsPlayedTipControl* CardsPlayedTipControl = nullptr;
    CorvaneLab::BottomTipControl* BottomTipControl = nullptr;
    CorvaneLab::StorageNoticeControl* StorageNoticeControl = nullptr;
    CorvaneLab::GinShowcaseControl* GinShowcaseControl = nullptr;
    CorvaneLab::UndercutShowcaseControl* UndercutShowcaseControl = nullptr;
    Engine::Object* LeaderboardButton = nullptr;
    Engine::RectTransform* PlayerHandDropArea = nullptr;
    Engine::RectTransform* DiscardPileDropArea = nullptr;
    Engine::RectTransform* DragContainer = nullptr;
    // Applies the accessibility options to the table (none in tests that build single controls).
    AccessibilityControl* Accessibility = nullptr;

    UIController();
    ~UIController() override;

    // The pool lets go of its items while they still exist.
    void OnDestroy() override;

    void Bind(const TableBindings& bindings);
    GameContext* Context() const { return _bindings.Context; }
    const GameComputer* Computer() const { return _bindings.Computer; }
    GameManager* Manager() const { return _bindings.Manager; }
    const GameSettings& Settings() const;
    IGameFlowState& FlowState() const;
    ITriggerSink& Triggers() const;
    ITableServices& Services() const;

    // Hides what the table starts without, sets the action buttons up and makes the card pool.
    // Called once the scene's controls are in place.
    void InitializeTable();

    Engine::Sequence AnimateRoundStart();
    HandControl* GetHandControl(int playerIndex) const;
    CallControl* GetCallControl(int playerIndex) const;
    CardContainer* GetCardContainer(CardLocations location) const;
    CardItem* GetCardFromPool(Card card);
    void ReturnCardToPool(CardItem* cardItem);
    // Items made so far (in and out of the pool).
    std::size_t PooledItemCount() const { return _cardPool ? _cardPool->PoolObjects().size() : 0; }
    // Every card item made so far, in and out of the pool (the template first).
    std::vector<CardItem*> AllCardItems() const;
    Engine::Tween ShowActionButton(ActionNames id, bool animate);
    Engine::Tween HideActionButton(ActionNames id, bool animate);
    void HideActionButtons(bool animate);
    void SetupActionButtons();
    ActionButton* GetActionButton(ActionNames id) const;
    const AILevelButtonAppearance* GetAILevelButtonAppearance(int aiLevel) const {
        return Data.GetAILevelButtonAppearance(aiLevel);
    }
    float GetAIDelayBeforeAction(ActionNames actionId) const { return Data.GetAIDelayBeforeAction(actionId); }
    const GinLayoutAppearance* GetGinLayoutAppearance(ActionNames actionId) const {
        return Data.GetGinLayoutAppearance(actionId);
    }
    Engine::Tween UpdateFadeFocus();
    void HighlightPlayerAction(const GameAction& hintAction);
    void HideHintHighlights();
    bool IsShowingHint() const { return _isShowingHint; }
    Engine::Vec2 GetWinnerScorePosition() const;
    bool ShouldShowMultiplayerButtonAtGameResult() const;
    void UpdateNewGameButtonVisibility();
    void UpdateHintButtonVisibility();
    void UpdateCardsTooltipVisibility();

    // The card size of every layout (the template's size).
    Engine::Vec2 CardSize() const;
    // The player touched the table.
    void RecordActivity();

    // Card pictures of the current skin.
    static Engine::SpritePtr SkinFace(Card card);
    static Engine::SpritePtr SkinBack();

private:
    TableBindings _bindings;
    std::unique_ptr<ObjectPool> _cardPool;
    bool _isShowingHint = false;
    bool _initialized = false;
};

} // namespace CorvaneLab
